/*
 * Turns an image and the result of reading it into what the dialog shows: first a description,
 * then its texts. The image of a refused file is not searched, so only the failure text is set; an
 * accepted file may still lack an identity, which leaves identifier and version empty.
 */
#include "FirmwareFileInfo.h"

#include <algorithm>

#include "core/firmware/HexFailureText.h"

namespace {

bool Printable(uint8_t byte)
{
    return byte >= 0x20 && byte < 0x7F;
}

} // namespace

std::optional<DeviceIdentity> FindImageIdentity(const FirmwareImage& image)
{
    const auto* begin = image.bytes.data();
    const auto* end = begin + image.bytes.size();
    static const char marker[] = "$N=";
    for (const uint8_t* at = begin; at < end; ++at) {
        // A run lacking the other two markers does not end the search: it resumes one byte after
        // this "$", so a later "$N=" in the same run is tried too.
        at = std::search(at, end, marker, marker + 3);
        if (at == end)
            break;
        // The reply text is one string: it ends at the first byte that no
        // text holds (the program's terminator or code).
        const uint8_t* stop = std::find_if_not(at, end, Printable);
        const std::string text(at, stop);
        if (text.find("$V=") != std::string::npos && text.find("$R=") != std::string::npos) {
            DeviceIdentity identity;
            identity.Parse(text);
            return identity;
        }
    }
    return std::nullopt;
}

FirmwareFileInfo DescribeFirmwareImage(const FirmwareImage& image, const HexReadResult& read)
{
    FirmwareFileInfo info;
    if (!read.Ok()) {
        info.failure = HexFailureDialogText(read);
        return info;
    }
    info.dataSize = read.count;
    info.identity = FindImageIdentity(image);
    return info;
}

std::string IdentifierText(const DeviceIdentity& identity)
{
    return identity.name + " " + identity.version;
}

FirmwareFileTexts FileBoxTexts(const FirmwareFileInfo& info)
{
    FirmwareFileTexts texts;
    texts.failure = info.failure;
    // Zero covers both a refused file, whose failure text is already copied, and an accepted one
    // without data.
    if (info.dataSize == 0)
        return texts;
    texts.dataSize = std::to_string(info.dataSize) + " B";
    if (info.identity) {
        texts.identifier = IdentifierText(*info.identity);
        texts.version = info.identity->revision;
    }
    return texts;
}
