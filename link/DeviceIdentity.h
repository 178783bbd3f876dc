#pragma once

#include <cstddef>
#include <string>

// Name, version and revision of the controller, as it tells them in its
// reply to the identify command. Each text is cut to its width.
struct DeviceIdentity {
    static constexpr size_t NameWidth = 50;
    static constexpr size_t VersionWidth = 20;
    static constexpr size_t RevisionWidth = 20;

    std::string name;
    std::string version;
    std::string revision;

    // Fills the fields from the identify reply text ("$N=name$V=version$R=
    // revision"). Without all three markers the whole text becomes the name
    // and the version and revision keep what they held.
    void Parse(const std::string& text);
    // What a failed identification leaves.
    void SetUnknown();
};
