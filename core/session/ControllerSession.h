#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/ControllerLink.h"
#include "link/DeviceIdentity.h"
#include "link/LinkResult.h"
#include "core/session/LiveReadings.h"
#include "core/config/ConfigBlock.h"

// What a change notification of the session is about.
enum class SessionChange {
    Identity,      // the identity texts: a controller identified, or the unknown texts
    BlockLoaded,   // configBlock anew as a whole: read from the controller, or a whole block put in to be written
    BlockEdited,   // a field of configBlock edited (configEdited raised)
    Readings,      // liveReadings fresh from the controller
    ReadingsLost,  // a failed readings poll left liveReadings at zero
    TuningWritten, // the readings' state byte set by the tool and sent
    Stale,         // configStale raised or cleared
    Saved,         // configSaved set or cleared
    Connection,    // connected, or the port, changed
    File,          // a settings file shown in place of the controller's block, edited, saved or closed
};

// The tool's one picture of the controller, on top of the link: the
// configuration block as edited (configBlock) and as last known to be in
// the controller (configMirror), the latest live readings, the identity,
// and the three facts "edited" (an edit the poll cycle has not taken yet),
// "stale" (the block must be read again) and "saved" (nothing written since
// the last save). Everything outside reads it and asks it to act; nothing
// outside writes its fields. Each operation returns the LinkResult of its
// exchange and shows nothing; after a change the listeners hear of it.
//
// The engine's thread runs the exchanges while the window's thread reads
// and edits: the state is kept under a lock and read as copies, no lock is
// held while the line is waited for, and the listeners hear on the thread
// that owns them (see PostNotificationsTo).
class ControllerSession {
public:
    using Listener = std::function<void(SessionChange)>;
    // Runs a function later on the owner's thread.
    using Poster = std::function<void(std::function<void()>)>;

    // Ends the listening when it goes (or the session does).
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription();
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

    private:
        friend class ControllerSession;
        struct Listeners;
        Subscription(std::weak_ptr<Listeners> listeners, int id) : listeners(std::move(listeners)), id(id) {}
        void End();
        std::weak_ptr<Listeners> listeners;
        int id = 0;
    };

    // The link is not owned and outlives the session.
    explicit ControllerSession(ControllerLink& link);
    ~ControllerSession();
    ControllerSession(const ControllerSession&) = delete;
    ControllerSession& operator=(const ControllerSession&) = delete;

    // The listener hears of every change until the subscription ends.
    // Listening, and ending it, happen on the owner's thread.
    [[nodiscard]] Subscription Listen(Listener listener);
    // From now on a change made on another thread than the calling one is
    // told to the listeners through post, on the calling (owner's) thread;
    // without it they hear at once, on the thread that made the change.
    void PostNotificationsTo(Poster post);

    // The transport, for what is not the controller's state: opening a port
    // and the firmware update. Only the thread that holds the controller
    // uses it.
    ControllerLink& Link() { return link; }
    std::string PortName() const;

    ConfigBlock configBlock() const;
    ConfigMirror configMirror() const;
    LiveReadings liveReadings() const;
    DeviceIdentity identity() const;
    bool configEdited() const;
    bool configStale() const;
    bool configSaved() const;
    // A controller identified on the port and not lost since.
    bool connected() const;
    // The block is a settings file's, shown and edited without a controller:
    // no edit of it goes to any port, and the controller's block is not read
    // over it.
    bool showsFile() const;
    // An edit of the file's block not yet written to the file.
    bool fileEdited() const;

    // Opens the port by name; the session names it from then on, and the
    // controller of another port is forgotten.
    LinkResult OpenPort(const std::string& name);
    // Connected or lost, as the report decided.
    void SetConnected(bool value);
    // Nothing is known of the controller any more: the unknown identity, not
    // connected, no edit waiting, the block to be read again. Its block stays
    // on show until the next controller's is read.
    void Forget();

    // A failed identification leaves the unknown texts.
    LinkResult Identify();
    // The whole block; on success it is the block and its mirror, and no
    // longer stale. A failure changes nothing.
    LinkResult ReadConfig();
    // A failure leaves all five bytes at zero.
    LinkResult ReadReadings();
    // Readings from a recorded drive in place of the controller's, while the
    // port is released for playback: told as fresh readings.
    void PlayReadings(const LiveReadings& played);
    // Sends the one contiguous range where configBlock differs from
    // configMirror (nothing when they are equal); on success the mirror is
    // the block as sent.
    LinkResult WriteChangedConfig();
    // Puts the whole of newBlock into configBlock and sends it (a factory
    // set, a restored file). After it the changed-range write must compare
    // against what the controller holds: on success configMirror is the
    // block sent; on failure that is not known, and the block goes stale.
    LinkResult WriteWholeConfig(const ConfigBlock& newBlock);
    // The controller keeps its block in non-volatile memory.
    LinkResult SaveConfig();
    // Sets the readings' state byte (the guided tuning's phase and the error
    // bits) and sends it with the flags, bytes 0 and 1. A failure leaves the
    // state set: the next poll brings the controller's back.
    LinkResult WriteTuningState(uint8_t state);

    // A page's edit of one field: edit changes the block, and "edited" is
    // raised for the poll cycle to take.
    void EditBlock(const std::function<void(ConfigBlock&)>& edit);
    // The poll cycle takes the edit: true when one was waiting.
    bool TakeEdit();
    // The block is to be read again from the controller.
    void MarkStale();

    // A settings file's block on the pages in place of the controller's.
    void ShowFileBlock(const ConfigBlock& fileBlock);
    // A whole block put into the file's (a factory set): the pages reload.
    void PutFileBlock(const ConfigBlock& newBlock);
    // The file's block as it is now was written to the file.
    void MarkFileSaved();
    // The pages are the controller's again: its block is to be read.
    void CloseFileBlock();

private:
    void Notify(SessionChange change);
    void Deliver(SessionChange change);
    void SetStale(bool value);
    void SetSaved(bool value);

    ControllerLink& link;
    mutable std::mutex lock;
    Poster post;
    std::thread::id owner;
    std::string port;
    bool isConnected = false;
    ConfigBlock block;
    ConfigMirror mirror;
    LiveReadings readings;
    DeviceIdentity device;
    bool edited = false;
    bool stale = false;
    bool saved = true;
    bool fileShown = false;
    bool fileChanged = false;
    std::shared_ptr<Subscription::Listeners> listeners;
};
