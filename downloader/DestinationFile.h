// The local file a download writes. The bytes go to a hidden file beside the destination, which
// replaces the destination only once the whole download has arrived: a failed or cancelled
// download leaves the destination as it was.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace ferrow {

class DestinationFile {
public:
    explicit DestinationFile(std::string path);
    ~DestinationFile();

    DestinationFile(const DestinationFile&) = delete;
    DestinationFile& operator=(const DestinationFile&) = delete;

    // Makes the file that receives the bytes; false when the destination cannot be written.
    bool Create();
    bool Write(std::span<const std::byte> bytes);
    // Puts the received file in the destination's place; false (and nothing replaced) on failure.
    bool Commit();
    // Throws away what was received so far.
    void Discard();

private:
    bool DestinationIsWritable() const;
    bool OpenTemporary();
    bool CloseTemporary();

    std::string path_;
    std::string temporaryPath_;
    int fd_ = -1;
};

} // namespace ferrow
