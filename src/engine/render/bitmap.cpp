/*
 * Converts between PNG bytes and rows of RGBA pixels stored bottom first, and edits those pixels
 * in memory. Decoding checks the claimed size against the packed data before it makes room for the
 * picture. Shrinking and edge bleeding share PixelSum for their averages, and Cropped relies on
 * the clipping in Paste.
 */
#include "engine/render/bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace engine {
namespace {

constexpr png_uint_32 kLargestSide = 16384;
// Deflate unpacks no byte into more than this many.
constexpr uint64_t kMostUnpackedPerByte = 1032;

// The caller makes sure that four bytes follow `at`. The cast keeps a signed char from spreading
// its sign bit: 00 00 01 02 gives 258.
uint32_t BigEndianAt(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Whether the packed pixels that the file holds could unpack to as many as its header claims. The
// decoder wants room for all of them first, so a few bytes that claim a huge picture would
// otherwise take that much memory before they are found short.
bool HoldsItsPixels(std::string_view bytes, png_uint_32 width, png_uint_32 height) {
  constexpr size_t kSignature = 8, kChunkHead = 8, kChunkTail = 4;
  // The 13 bytes are the header chunk's data. Width and height take the first eight, so depth is
  // at 8 + 8 + 8 = 24 and colour type at 25.
  if (bytes.size() < kSignature + kChunkHead + 13) return false;
  const unsigned depth = static_cast<unsigned char>(bytes[24]);
  const unsigned type = static_cast<unsigned char>(bytes[25]);
  // Samples a pixel by colour type: grey, -, colour, palette, grey and alpha, -, colour and alpha.
  constexpr unsigned kSamples[] = {1, 0, 3, 1, 2, 0, 4};
  const unsigned samples = type < std::size(kSamples) ? kSamples[type] : 0;
  const uint64_t claimed = uint64_t{width} * height * samples * depth / 8;
  uint64_t packed = 0;
  for (size_t at = kSignature; at + kChunkHead <= bytes.size();) {
    const uint64_t length = BigEndianAt(bytes, at);
    if (bytes.substr(at + 4, 4) == "IDAT") {
      // A chunk may claim more than the file has left, so only bytes really present count.
      packed += std::min<uint64_t>(length, bytes.size() - at - kChunkHead);
    }
    at += kChunkHead + length + kChunkTail;
  }
  // A 1000 by 1000 picture with four 8-bit samples claims 4,000,000 bytes and so needs at least
  // 3875 packed ones: 3876 * 1032 = 4,000,032.
  return claimed <= (packed + 1) * kMostUnpackedPerByte;
}

std::uint8_t ToByte(float channel) {
  // Written as a negation so that NaN gives 0 too.
  if (!(channel > 0)) return 0;
  return channel >= 1 ? 255 : static_cast<std::uint8_t>(channel * 255 + 0.5f);
}

// A running mean of pixels.
struct PixelSum {
  int r = 0, g = 0, b = 0, a = 0, count = 0;

  void Add(Rgba8 p) { r += p.r, g += p.g, b += p.b, a += p.a, ++count; }
  // Needs at least one Add, as it divides by the count. Half the count is added to round to
  // nearest: 3 and 4 give (7 + 1) / 2 = 4.
  Rgba8 Mean() const {
    const auto mean = [&](int sum) { return static_cast<std::uint8_t>((sum + count / 2) / count); };
    return {mean(r), mean(g), mean(b), mean(a)};
  }
};

}  // namespace

Rgba8 Rgba8::From(const Color& color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

std::optional<Bitmap> Bitmap::DecodePng(std::string_view bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  if (png.width > kLargestSide || png.height > kLargestSide ||
      !HoldsItsPixels(bytes, png.width, png.height)) {
    // A read that has begun holds memory until it is freed. png_image_finish_read does that
    // itself, so only this early return has to.
    png_image_free(&png);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  Bitmap bitmap(static_cast<int>(png.width), static_cast<int>(png.height));
  // A negative stride puts the bottom row first.
  if (!png_image_finish_read(&png, nullptr, bitmap.Row(0), -4 * bitmap.width_, nullptr)) {
    return std::nullopt;
  }
  return bitmap;
}

std::string Bitmap::EncodePng() const {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = width_;
  png.height = height_;
  png.format = PNG_FORMAT_RGBA;
  png.flags = PNG_IMAGE_FLAG_FAST;
  // The macro gives an upper bound, so one write is enough; `size` then comes back as the real
  // length.
  std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(png), '\0');
  png_alloc_size_t size = bytes.size();
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, Row(0), -4 * width_, nullptr)) {
    throw std::runtime_error(std::string("cannot encode a picture: ") + png.message);
  }
  bytes.resize(size);
  return bytes;
}

Color Bitmap::Pixel(int x, int y) const {
  if (Empty()) return Rgba8{}.ToColor();
  return Row(std::clamp(y, 0, height_ - 1))[std::clamp(x, 0, width_ - 1)].ToColor();
}

void Bitmap::SetPixel(int x, int y, const Color& color) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) Row(y)[x] = Rgba8::From(color);
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
  // A source 10 wide at x = -3 gives left 0 and right 7, and copying starts at its column 3.
  const int left = std::max(x, 0);
  const int right = std::min(x + source.width_, width_);
  if (left >= right) return;
  for (int row = std::max(y, 0); row < std::min(y + source.height_, height_); ++row) {
    std::copy_n(source.Row(row - y) + (left - x), right - left, Row(row) + left);
  }
}

Bitmap Bitmap::Cropped(int x, int y, int width, int height) const {
  Bitmap part(width, height);
  // The shift brings (x, y) to the new origin. Parts of the crop outside this picture stay clear.
  part.Paste(*this, -x, -y);
  return part;
}

Bitmap Bitmap::Resized(int width, int height) const {
  if (width == width_ && height == height_) return *this;
  Bitmap resized(width, height);
  if (Empty()) return resized;
  for (int y = 0; y < height; ++y) {
    const int bottom = y * height_ / height;
    // At least one source row is taken, or enlarging would average nothing. From 2 rows to 4, the
    // new rows read 0, 0, 1, 1.
    const int top = std::max(bottom + 1, (y + 1) * height_ / height);
    Rgba8* out = resized.Row(y);
    for (int x = 0; x < width; ++x) {
      const int left = x * width_ / width;
      const int right = std::max(left + 1, (x + 1) * width_ / width);
      PixelSum sum;
      for (int row = bottom; row < top; ++row) {
        const Rgba8* in = Row(row);
        for (int column = left; column < right; ++column) sum.Add(in[column]);
      }
      out[x] = sum.Mean();
    }
  }
  return resized;
}

void Bitmap::FlipRows() {
  for (int y = 0; y < height_ / 2; ++y) {
    std::swap_ranges(Row(y), Row(y) + width_, Row(height_ - 1 - y));
  }
}

void Bitmap::Unpremultiply() {
  for (Rgba8& p : pixels_) {
    // Zero alpha would divide by zero, and full alpha changes nothing. At alpha 128, a channel of
    // 64 becomes (64 * 255 + 64) / 128 = 128.
    if (p.a == 0 || p.a == 255) continue;
    for (std::uint8_t* channel : {&p.r, &p.g, &p.b}) {
      *channel = static_cast<std::uint8_t>(std::min(255, (*channel * 255 + p.a / 2) / p.a));
    }
  }
}

void Bitmap::BleedEdges(int pixels) {
  std::vector<char> coloured(pixels_.size());
  std::transform(pixels_.begin(), pixels_.end(), coloured.begin(), [](Rgba8 p) { return p.a > 0; });
  for (int round = 0; round < pixels; ++round) {
    // Reading from a copy keeps pixels filled in this round from feeding others, so colour moves
    // exactly one step per round.
    const std::vector<char> known = coloured;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const int at = y * width_ + x;
        if (known[at]) continue;
        PixelSum sum;
        // The edge tests matter: at x = 0, the index before belongs to the end of another row.
        if (x > 0 && known[at - 1]) sum.Add(pixels_[at - 1]);
        if (x + 1 < width_ && known[at + 1]) sum.Add(pixels_[at + 1]);
        if (y > 0 && known[at - width_]) sum.Add(pixels_[at - width_]);
        if (y + 1 < height_ && known[at + width_]) sum.Add(pixels_[at + width_]);
        if (sum.count == 0) continue;
        pixels_[at] = sum.Mean();
        // The mean takes in the neighbours' alpha; resetting it keeps the shape from growing.
        pixels_[at].a = 0;
        coloured[at] = true;
      }
    }
  }
}

}  // namespace engine
