#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/firmware/FirmwareImage.h"
#include "core/firmware/HexReader.h"
#include "link/DeviceIdentity.h"

// What the firmware dialog tells about a file before it is written: the
// data bytes the reader took and, when the program carries it, the
// identity text the controller will answer with once it runs it; or why
// the reader refused the file.
struct FirmwareFileInfo {
    size_t dataSize = 0; // as ReadHexFile counts it; 0 for a file it refused
    std::optional<DeviceIdentity> identity;
    std::string failure; // the dialog's wording of the reader's fault
};

// Looks for the identify reply text in the image: a "$N=" marker starting a
// run of printable characters that also holds "$V=" and "$R=". The first
// such run is taken, parsed as the reply would be.
std::optional<DeviceIdentity> FindImageIdentity(const FirmwareImage& image);

// image as ReadHexFile left it with read.
FirmwareFileInfo DescribeFirmwareImage(const FirmwareImage& image, const HexReadResult& read);

// "name version", as the dialog shows a controller's identifier.
std::string IdentifierText(const DeviceIdentity& identity);

// The three value texts of the source-file box and the line below them
// that tells why a file was refused (UTF-8), each empty where there is
// nothing to show.
struct FirmwareFileTexts {
    std::string dataSize;
    std::string identifier;
    std::string version;
    std::string failure;
};

FirmwareFileTexts FileBoxTexts(const FirmwareFileInfo& info);
