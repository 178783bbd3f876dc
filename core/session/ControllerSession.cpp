/*
 * Holds the tool's copy of the controller's state under one mutex and tells the listeners of every
 * change to it. An exchange copies what it needs under the lock, lets go while the link talks,
 * stores the outcome under the lock again and only then notifies. What is to be sent follows from
 * comparing block with mirror, so mirror changes only after a read or write that succeeded. The
 * flags for stale, edited and file decide what a later read or write may touch.
 */
#include "ControllerSession.h"

#include <algorithm>
#include <utility>

// The link moves the controller's areas by their sizes alone.
static_assert(ConfigBlock::Size == ConfigAreaSize);
static_assert(LiveReadings::Size == ReadingsAreaSize);

// Shared by the session, which owns it, and the subscriptions, which only watch it through weak
// pointers. lastId only grows, so an ended subscription's id is not handed out again.
struct ControllerSession::Subscription::Listeners {
    std::vector<std::pair<int, Listener>> entries;
    int lastId = 0;
};

ControllerSession::Subscription::~Subscription()
{
    End();
}

// The source keeps its id but loses its list, so its destructor removes nothing and the listener
// stays registered once.
ControllerSession::Subscription::Subscription(Subscription&& other) noexcept
    : listeners(std::move(other.listeners)), id(other.id)
{
    other.listeners.reset();
}

ControllerSession::Subscription& ControllerSession::Subscription::operator=(Subscription&& other) noexcept
{
    // Without this check a self-assignment would end the very subscription it is meant to keep.
    if (this != &other) {
        End();
        listeners = std::move(other.listeners);
        id = other.id;
        other.listeners.reset();
    }
    return *this;
}

// Does nothing when the session is gone or the subscription was ended or moved from before, so it
// may run more than once.
void ControllerSession::Subscription::End()
{
    if (const auto list = listeners.lock()) {
        auto& entries = list->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(), [this](const auto& e) { return e.first == id; }),
                      entries.end());
    }
    listeners.reset();
}

ControllerSession::ControllerSession(ControllerLink& link)
    : link(link), listeners(std::make_shared<Subscription::Listeners>())
{
}

ControllerSession::~ControllerSession() = default;

// Ids start at 1, so the 0 of a default subscription matches no entry. The caller must keep the
// returned object: its destructor ends the listening.
ControllerSession::Subscription ControllerSession::Listen(Listener listener)
{
    const int id = ++listeners->lastId;
    listeners->entries.emplace_back(id, std::move(listener));
    return Subscription(listeners, id);
}

// post and owner are not guarded by the lock, so this call belongs before any other thread starts
// to change the session.
void ControllerSession::PostNotificationsTo(Poster poster)
{
    post = std::move(poster);
    owner = std::this_thread::get_id();
}

// Call it with the lock released: on the owner's thread the listeners run inside this call, and
// one that reads the session would block on the mutex for ever. A posted change arrives later, so
// a listener then reads the state of that moment, which may be newer than the change it hears of.
void ControllerSession::Notify(SessionChange change)
{
    if (!post || std::this_thread::get_id() == owner) {
        Deliver(change);
        return;
    }
    // The listeners are the owner's; the session may be gone when it runs.
    std::weak_ptr<Subscription::Listeners> list = listeners;
    post([list, change] {
        if (const auto alive = list.lock()) {
            const auto entries = alive->entries;
            for (const auto& entry : entries)
                entry.second(change);
        }
    });
}

void ControllerSession::Deliver(SessionChange change)
{
    // A listener may end its own or another's subscription while it hears.
    const auto entries = listeners->entries;
    // Runs over the copy, so a listener added meanwhile first hears the next change.
    for (const auto& entry : entries)
        entry.second(change);
}

// Until OpenPort has set a name, the link's own is given.
std::string ControllerSession::PortName() const
{
    std::lock_guard<std::mutex> hold(lock);
    return port.empty() ? link.PortName() : port;
}

ConfigBlock ControllerSession::configBlock() const
{
    std::lock_guard<std::mutex> hold(lock);
    return block;
}

ConfigMirror ControllerSession::configMirror() const
{
    std::lock_guard<std::mutex> hold(lock);
    return mirror;
}

LiveReadings ControllerSession::liveReadings() const
{
    std::lock_guard<std::mutex> hold(lock);
    return readings;
}

DeviceIdentity ControllerSession::identity() const
{
    std::lock_guard<std::mutex> hold(lock);
    return device;
}

bool ControllerSession::configEdited() const
{
    std::lock_guard<std::mutex> hold(lock);
    return edited;
}

bool ControllerSession::configStale() const
{
    std::lock_guard<std::mutex> hold(lock);
    return stale;
}

bool ControllerSession::configSaved() const
{
    std::lock_guard<std::mutex> hold(lock);
    return saved;
}

bool ControllerSession::connected() const
{
    std::lock_guard<std::mutex> hold(lock);
    return isConnected;
}

// Tells the listeners only when the value really changes; the inner scope frees the lock before
// they hear.
void ControllerSession::SetStale(bool value)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        if (stale == value)
            return;
        stale = value;
    }
    Notify(SessionChange::Stale);
}

void ControllerSession::SetSaved(bool value)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        if (saved == value)
            return;
        saved = value;
    }
    Notify(SessionChange::Saved);
}

// The name is kept and the controller forgotten even when opening fails, so the session names the
// port that was asked for.
LinkResult ControllerSession::OpenPort(const std::string& name)
{
    const LinkResult result = link.Open(name);
    {
        std::lock_guard<std::mutex> hold(lock);
        port = name;
    }
    Forget();
    return result;
}

void ControllerSession::SetConnected(bool value)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        if (isConnected == value)
            return;
        isConnected = value;
    }
    Notify(SessionChange::Connection);
}

// Identity and Connection are told even if nothing was known before, Stale only if it was not yet
// raised. block and mirror stay as they are.
void ControllerSession::Forget()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        device.SetUnknown();
        edited = false;
        isConnected = false;
    }
    Notify(SessionChange::Identity);
    Notify(SessionChange::Connection);
    SetStale(true);
}

LinkResult ControllerSession::Identify()
{
    DeviceIdentity found = identity();
    const LinkResult result = link.Identify(found);
    // Clears whatever a failed exchange may have left in the copy.
    if (result != LinkOk)
        found.SetUnknown();
    {
        std::lock_guard<std::mutex> hold(lock);
        device = found;
    }
    Notify(SessionChange::Identity);
    return result;
}

LinkResult ControllerSession::ReadConfig()
{
    // Read into a local block, so a failure leaves block, mirror and the stale flag untouched.
    ConfigBlock read;
    const LinkResult result = link.ReadConfig(0, ConfigBlock::Size, read.data());
    if (result != LinkOk)
        return result;
    bool overFile = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        // A file on show keeps its block: the controller's is known, not shown.
        overFile = fileShown;
        if (!overFile)
            block = read;
        // The mirror follows the controller even while a file is shown, and the block then no
        // longer counts as stale.
        mirror = read;
    }
    SetStale(false);
    if (!overFile)
        Notify(SessionChange::BlockLoaded);
    return LinkOk;
}

LinkResult ControllerSession::ReadReadings()
{
    LiveReadings read;
    const LinkResult result = link.ReadReadings(0, LiveReadings::Size, read.bytes.data());
    {
        std::lock_guard<std::mutex> hold(lock);
        readings = result == LinkOk ? read : LiveReadings{};
    }
    Notify(result == LinkOk ? SessionChange::Readings : SessionChange::ReadingsLost);
    return result;
}

void ControllerSession::PlayReadings(const LiveReadings& played)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        readings = played;
    }
    Notify(SessionChange::Readings);
}

LinkResult ControllerSession::WriteChangedConfig()
{
    ConfigBlock sent;
    size_t first = 0;
    size_t last = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        // A file's block on show is not the controller's to write.
        if (fileShown)
            return LinkOk;
        // Narrows the range from both ends. If only bytes 5 and 9 differ, first is 5 and last is
        // 9, and five bytes go out, the equal ones 6 to 8 among them.
        while (first < ConfigBlock::Size && block[first] == mirror[first])
            ++first;
        if (first == ConfigBlock::Size)
            return LinkOk;
        last = ConfigBlock::Size - 1;
        // Needs no lower bound: the byte at first differs, so the loop stops there at the latest.
        while (block[last] == mirror[last])
            --last;
        sent = block;
    }

    // Sends from the copy with the lock free, so the pages can go on editing. The casts keep their
    // values only while ConfigBlock::Size is at most 255.
    const LinkResult result = link.WriteConfig(static_cast<uint8_t>(first), sent.data() + first,
                                               static_cast<uint8_t>(last - first + 1));
    if (result != LinkOk)
        return result;
    {
        // An edit made while the range was on its way is written next.
        std::lock_guard<std::mutex> hold(lock);
        for (size_t i = first; i <= last; ++i)
            mirror[i] = sent[i];
    }
    SetSaved(false);
    return LinkOk;
}

// The pages get newBlock before the exchange starts. On failure block goes back to the mirror
// taken beforehand, not to the earlier block, so it matches mirror again and WriteChangedConfig
// has nothing to send until the next edit.
LinkResult ControllerSession::WriteWholeConfig(const ConfigBlock& newBlock)
{
    ConfigBlock held;
    {
        std::lock_guard<std::mutex> hold(lock);
        held = mirror;
        block = newBlock;
    }
    Notify(SessionChange::BlockLoaded);
    const LinkResult result = link.WriteConfig(0, newBlock.data(), ConfigBlock::Size);
    if (result != LinkOk) {
        // The pages show what the controller is known to hold, not the block
        // it did not take; it is read again to be sure.
        {
            std::lock_guard<std::mutex> hold(lock);
            block = held;
        }
        Notify(SessionChange::BlockLoaded);
        SetStale(true);
        return result;
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        mirror = newBlock;
    }
    SetSaved(false);
    return LinkOk;
}

LinkResult ControllerSession::SaveConfig()
{
    const LinkResult result = link.SaveConfig();
    if (result == LinkOk)
        SetSaved(true);
    return result;
}

// The state is set and told before the exchange, so the listeners hear of it whatever the result.
LinkResult ControllerSession::WriteTuningState(uint8_t state)
{
    LiveReadings sent;
    {
        std::lock_guard<std::mutex> hold(lock);
        readings.state() = state;
        sent = readings;
    }
    Notify(SessionChange::TuningWritten);
    return link.WriteReadings(0, sent.bytes.data(), 2);
}

// edit runs with the lock held, so it must change only the block it is given and call nothing of
// the session.
void ControllerSession::EditBlock(const std::function<void(ConfigBlock&)>& edit)
{
    bool firstFileEdit = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        edit(block);
        // A file's edit waits for the file's save, never for the poll cycle.
        if (fileShown) {
            // File is told only for the first edit since the file was shown or saved; later ones
            // bring BlockEdited alone.
            firstFileEdit = !fileChanged;
            fileChanged = true;
        } else {
            edited = true;
        }
    }
    Notify(SessionChange::BlockEdited);
    if (firstFileEdit)
        Notify(SessionChange::File);
}

bool ControllerSession::showsFile() const
{
    std::lock_guard<std::mutex> hold(lock);
    return fileShown;
}

bool ControllerSession::fileEdited() const
{
    std::lock_guard<std::mutex> hold(lock);
    return fileChanged;
}

// Drops an edit still waiting for the controller, as the block it was made in is replaced. mirror
// is left alone, since it still describes the controller.
void ControllerSession::ShowFileBlock(const ConfigBlock& fileBlock)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        fileShown = true;
        fileChanged = false;
        edited = false;
        block = fileBlock;
    }
    Notify(SessionChange::BlockLoaded);
    Notify(SessionChange::File);
}

void ControllerSession::PutFileBlock(const ConfigBlock& newBlock)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!fileShown)
            return;
        block = newBlock;
        fileChanged = true;
    }
    Notify(SessionChange::BlockLoaded);
    Notify(SessionChange::File);
}

void ControllerSession::MarkFileSaved()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!fileShown || !fileChanged)
            return;
        fileChanged = false;
    }
    Notify(SessionChange::File);
}

// A read made while the file was shown cleared the stale flag without touching block, so it is
// raised again here; with fileShown off, the next ReadConfig replaces the file's block.
void ControllerSession::CloseFileBlock()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!fileShown)
            return;
        fileShown = false;
        fileChanged = false;
        edited = false;
    }
    Notify(SessionChange::File);
    // The file's block stays on show until the controller's is read.
    SetStale(true);
}

// Tests and clears under one lock, so an edit from another thread is either taken now or leaves
// the flag raised for the next call.
bool ControllerSession::TakeEdit()
{
    std::lock_guard<std::mutex> hold(lock);
    const bool was = edited;
    edited = false;
    return was;
}

void ControllerSession::MarkStale()
{
    SetStale(true);
}
