// Fuzzes the firmware file reader with any file content. The reader takes a
// path, so the content goes into an in-memory file opened by its /proc name.
//
// Checked besides the sanitizers' findings: the reader writes nothing
// outside the image (it lies alone on the heap, so the address sanitizer
// sees any byte past it), closes the file on every path, and counts no more
// data bytes than the content can spell (two digits each).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "core/firmware/FirmwareImage.h"
#include "core/firmware/HexReader.h"

namespace {

// The lowest free descriptor number: a file left open moves it.
int LowestFreeDescriptor()
{
    const int probe = dup(STDERR_FILENO);
    FUZZ_CHECK(probe >= 0);
    close(probe);
    return probe;
}

// One in-memory file for the whole run, rewritten for every input.
struct ContentFile {
    ContentFile() : fd(memfd_create("fuzz-hex", 0)), path("/proc/self/fd/" + std::to_string(fd)) { FUZZ_CHECK(fd >= 0); }
    ~ContentFile() { close(fd); }

    void Hold(const uint8_t* data, size_t size)
    {
        FUZZ_CHECK(ftruncate(fd, 0) == 0);
        size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
            FUZZ_CHECK(n > 0);
            done += static_cast<size_t>(n);
        }
    }

    int fd;
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ContentFile file;
    file.Hold(data, size);

    const int freeBefore = LowestFreeDescriptor();
    const auto image = std::make_unique<uint8_t[]>(FirmwareImage::Size);
    const size_t count = ReadHexFile(file.path, image.get(), FirmwareImage::Size).count;
    FUZZ_CHECK(LowestFreeDescriptor() == freeBefore);
    FUZZ_CHECK(count <= size / 2);
    return 0;
}
