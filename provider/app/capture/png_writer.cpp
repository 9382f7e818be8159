#include "app/capture/png_writer.hpp"

#include <algorithm>
#include <array>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <memory>
#include <string_view>
#include <utility>

namespace orvik::app {

namespace {

constexpr std::array<std::uint8_t, 8> pngSignature = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr std::uint8_t bitDepth = 8;
constexpr std::uint8_t colourTypeRgb = 2;
constexpr std::uint8_t colourTypeRgba = 6;
// Filtered rows handed to the compressor at a time, and the most compressed
// bytes one IDAT chunk holds: large enough that the calls cost nothing
// beside the work, small enough to stay in the cache.
constexpr std::size_t inputBatchBytes = 256 * 1024;
constexpr std::size_t idatChunkBytes = 256 * 1024;
constexpr std::uint32_t igzipFastestLevel = 1;

// The bytes of a PNG file as its chunks are written: length, type, data,
// and the CRC-32 of type and data.
class PngFile {
  public:
    PngFile() { bytes_.assign(pngSignature.begin(), pngSignature.end()); }

    void open(std::string_view type) {
        start_ = bytes_.size();
        appendBigEndian(0); // the length, known at close
        bytes_.insert(bytes_.end(), type.begin(), type.end());
    }
    void append(std::uint8_t byte) { bytes_.push_back(byte); }
    void appendBigEndian(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    // Room for `count` bytes of the open chunk's data, to be written in place
    // and given back by `close(unused)`.
    std::uint8_t* reserve(std::size_t count) {
        bytes_.resize(bytes_.size() + count);
        return bytes_.data() + bytes_.size() - count;
    }
    void close(std::size_t unused = 0) {
        bytes_.resize(bytes_.size() - unused);
        const auto length = static_cast<std::uint32_t>(bytes_.size() - start_ - 8);
        for (int i = 0; i < 4; ++i)
            bytes_[start_ + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
        appendBigEndian(crc32_gzip_refl(0, bytes_.data() + start_ + 4, length + 4));
    }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t start_ = 0;
};

void writeHeader(PngFile& file, const PixelRows& rows, bool opaque) {
    file.open("IHDR");
    file.appendBigEndian(static_cast<std::uint32_t>(rows.width));
    file.appendBigEndian(static_cast<std::uint32_t>(rows.height));
    file.append(bitDepth);
    file.append(opaque ? colourTypeRgb : colourTypeRgba);
    file.append(0); // deflate
    file.append(0); // adaptive filtering, a filter byte per row
    file.append(0); // not interlaced
    file.close();
}

// The scanlines deflated into IDAT chunks; false when the compressor fails.
bool writeImageData(PngFile& file, PngScanlines& scanlines) {
    std::vector<std::uint8_t> levelBuffer(ISAL_DEF_LVL1_DEFAULT);
    std::vector<std::uint8_t> input(std::max(inputBatchBytes, scanlines.scanlineBytes()));
    // Zeroed first: the initialisation leaves the buffers' fields as they
    // are. On the heap, being 80 KiB.
    const auto state = std::make_unique<isal_zstream>();
    auto& stream = *state;
    isal_deflate_init(&stream);
    stream.level = igzipFastestLevel;
    stream.level_buf = levelBuffer.data();
    stream.level_buf_size = static_cast<std::uint32_t>(levelBuffer.size());
    stream.gzip_flag = IGZIP_ZLIB;
    bool chunkOpen = false;
    while (stream.internal_state.state != ZSTATE_END) {
        if (stream.avail_in == 0 && !scanlines.done()) {
            stream.next_in = input.data();
            stream.avail_in =
                static_cast<std::uint32_t>(scanlines.write(input.data(), input.size()));
            stream.end_of_stream = scanlines.done() ? 1 : 0;
        }
        if (stream.avail_out == 0) {
            if (chunkOpen)
                file.close();
            file.open("IDAT");
            chunkOpen = true;
            stream.next_out = file.reserve(idatChunkBytes);
            stream.avail_out = static_cast<std::uint32_t>(idatChunkBytes);
        }
        if (isal_deflate(&stream) != COMP_OK)
            return false;
    }
    file.close(stream.avail_out);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> writePng(const PixelRows& rows) {
    if (rows.pixels == nullptr || rows.width < 1 || rows.height < 1 ||
        rows.stride < static_cast<std::size_t>(rows.width) * 4)
        return std::nullopt;
    PngScanlines scanlines(rows);
    PngFile file;
    writeHeader(file, rows, scanlines.opaque());
    if (!writeImageData(file, scanlines))
        return std::nullopt;
    file.open("IEND");
    file.close();
    return file.take();
}

} // namespace orvik::app
