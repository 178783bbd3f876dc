#include "ControllerSession.h"

#include <algorithm>
#include <utility>

// The link moves the controller's areas by their sizes alone.
static_assert(ConfigBlock::Size == ConfigAreaSize);
static_assert(LiveReadings::Size == ReadingsAreaSize);

struct ControllerSession::Subscription::Listeners {
    std::vector<std::pair<int, Listener>> entries;
    int lastId = 0;
};

ControllerSession::Subscription::~Subscription()
{
    End();
}

ControllerSession::Subscription::Subscription(Subscription&& other) noexcept
    : listeners(std::move(other.listeners)), id(other.id)
{
    other.listeners.reset();
}

ControllerSession::Subscription& ControllerSession::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        End();
        listeners = std::move(other.listeners);
        id = other.id;
        other.listeners.reset();
    }
    return *this;
}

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

ControllerSession::Subscription ControllerSession::Listen(Listener listener)
{
    const int id = ++listeners->lastId;
    listeners->entries.emplace_back(id, std::move(listener));
    return Subscription(listeners, id);
}

void ControllerSession::Notify(SessionChange change)
{
    // A listener may end its own or another's subscription while it hears.
    const auto entries = listeners->entries;
    for (const auto& entry : entries)
        entry.second(change);
}

void ControllerSession::SetStale(bool value)
{
    if (stale == value)
        return;
    stale = value;
    Notify(SessionChange::Stale);
}

void ControllerSession::SetSaved(bool value)
{
    if (saved == value)
        return;
    saved = value;
    Notify(SessionChange::Saved);
}

LinkResult ControllerSession::Identify()
{
    const LinkResult result = link.Identify(device);
    if (result != LinkOk)
        device.SetUnknown();
    Notify(SessionChange::Identity);
    return result;
}

LinkResult ControllerSession::ReadConfig()
{
    ConfigBlock read;
    const LinkResult result = link.ReadConfig(0, ConfigBlock::Size, read.data());
    if (result != LinkOk)
        return result;
    block = read;
    mirror = read;
    SetStale(false);
    Notify(SessionChange::BlockLoaded);
    return LinkOk;
}

LinkResult ControllerSession::ReadReadings()
{
    LiveReadings read;
    const LinkResult result = link.ReadReadings(0, LiveReadings::Size, read.bytes.data());
    readings = result == LinkOk ? read : LiveReadings{};
    Notify(result == LinkOk ? SessionChange::Readings : SessionChange::ReadingsLost);
    return result;
}

void ControllerSession::PlayReadings(const LiveReadings& played)
{
    readings = played;
    Notify(SessionChange::Readings);
}

LinkResult ControllerSession::WriteChangedConfig()
{
    size_t first = 0;
    while (first < ConfigBlock::Size && block[first] == mirror[first])
        ++first;
    if (first == ConfigBlock::Size)
        return LinkOk;
    size_t last = ConfigBlock::Size - 1;
    while (block[last] == mirror[last])
        --last;

    const LinkResult result = link.WriteConfig(static_cast<uint8_t>(first), block.data() + first,
                                               static_cast<uint8_t>(last - first + 1));
    if (result != LinkOk)
        return result;
    mirror = block;
    SetSaved(false);
    return LinkOk;
}

LinkResult ControllerSession::WriteWholeConfig(const ConfigBlock& newBlock)
{
    block = newBlock;
    Notify(SessionChange::BlockLoaded);
    const LinkResult result = link.WriteConfig(0, block.data(), ConfigBlock::Size);
    if (result != LinkOk) {
        SetStale(true); // the controller may hold the old block, the new one or neither
        return result;
    }
    mirror = block;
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

LinkResult ControllerSession::WriteTuningState(uint8_t state)
{
    readings.state() = state;
    Notify(SessionChange::TuningWritten);
    return link.WriteReadings(0, readings.bytes.data(), 2);
}

void ControllerSession::EditBlock(const std::function<void(ConfigBlock&)>& edit)
{
    edit(block);
    edited = true;
    Notify(SessionChange::BlockEdited);
}

bool ControllerSession::TakeEdit()
{
    const bool was = edited;
    edited = false;
    return was;
}

void ControllerSession::MarkStale()
{
    SetStale(true);
}
