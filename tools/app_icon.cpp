// Draws the program icon: a dartboard in the brand green, as one .ico file
// with 32-bit images of 16, 24, 32, 48, 64, 128 and 256 pixels.
// Usage: app_icon <out.ico>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Renders each icon size from a formula rather than scaling one picture. For a given size, image()
// samples boardAt() on a grid of points and returns the colour rows followed by the mask. main()
// puts a bitmap header before each result and keeps them all in memory, because the directory at
// the front of the file needs their byte lengths. put16() and put32() write each number low byte
// first.
struct Rgba {
    double r, g, b, a;
};

// The colour of the board at a point, in units of the radius (0 = centre).
Rgba boardAt(double x, double y) {
    // The tests run in order and the first match wins, so the segments get only what the rings
    // leave over.
    const double d = std::sqrt(x * x + y * y);
    const Rgba green{0x1F, 0xA9, 0x7C, 255}, dark{0x14, 0x1B, 0x22, 255}, light{0xF2, 0xF4, 0xF5, 255};
    if (d > 1.0) return {0, 0, 0, 0};
    if (d > 0.86) return green;                  // outer ring
    if (d < 0.12) return green;                  // bull
    if (d < 0.24) return light;                  // outer bull
    if (d > 0.52 && d < 0.62) return green;      // treble ring
    // Twenty segments, alternating.
    const double pi = 3.14159265358979323846;
    // The shift of half a segment centres segments on the axes. Straight right, atan2 gives 0 and
    // the formula 10.5, so segment 10, dark. Straight left can reach 20.5, which % 20 wraps to
    // segment 0.
    const double angle = std::atan2(y, x) + pi / 20;
    const int segment = int(std::floor((angle + pi) / (2 * pi) * 20)) % 20;
    return segment % 2 ? light : dark;
}

std::vector<uint8_t> image(int size) {
    // Bottom-up BGRA rows, then the AND mask (all clear: alpha decides).
    std::vector<uint8_t> pixels;
    constexpr int kSamples = 4;
    for (int row = size - 1; row >= 0; --row) {
        for (int col = 0; col < size; ++col) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = ((col + (sx + 0.5) / kSamples) / size) * 2 - 1;
                    const double y = ((row + (sy + 0.5) / kSamples) / size) * 2 - 1;
                    const Rgba c = boardAt(x, y);
                    // Weighting by alpha keeps transparent samples from darkening the rim: with 4
                    // of 16 samples green, alpha becomes 64 but the colour stays full green.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            const double a = sum.a / (kSamples * kSamples);
            // A pixel wholly outside the board has no alpha sum, so the test avoids dividing by
            // zero.
            const auto channel = [&](double v) { return uint8_t(sum.a > 0 ? std::lround(v / sum.a) : 0); };
            pixels.push_back(channel(sum.b));
            pixels.push_back(channel(sum.g));
            pixels.push_back(channel(sum.r));
            pixels.push_back(uint8_t(std::lround(a)));
        }
    }
    // Mask rows hold one bit per pixel, padded to 4 bytes: 4 bytes for size 24, 8 for size 48.
    const int maskRow = ((size + 31) / 32) * 4;
    pixels.insert(pixels.end(), size_t(maskRow) * size, 0);
    return pixels;
}

void put16(std::vector<uint8_t> &out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t> &out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.ico>\n", argv[0]);
        return 2;
    }
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    const int count = int(std::size(sizes));
    std::vector<std::vector<uint8_t>> images;
    for (int size : sizes) {
        std::vector<uint8_t> dib;
        put32(dib, 40);          // header size
        put32(dib, size);        // width
        put32(dib, size * 2);    // height: colour and mask
        put16(dib, 1);           // planes
        put16(dib, 32);          // bits per pixel
        put32(dib, 0);           // no compression
        const std::vector<uint8_t> pixels = image(size);
        put32(dib, uint32_t(pixels.size()));
        // Four zero fields bring the header to the 40 bytes declared at its start.
        for (int i = 0; i < 4; ++i) put32(dib, 0);
        dib.insert(dib.end(), pixels.begin(), pixels.end());
        images.push_back(std::move(dib));
    }
    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, count);
    // Image data starts after the 6-byte header and a 16-byte entry per image: 118 for seven. The
    // images must be appended in the same order as the entries.
    uint32_t offset = 6 + 16 * count;
    for (int i = 0; i < count; ++i) {
        // One byte cannot hold 256; the format stores it as 0.
        out.push_back(uint8_t(sizes[i] == 256 ? 0 : sizes[i]));
        out.push_back(uint8_t(sizes[i] == 256 ? 0 : sizes[i]));
        out.push_back(0); // no palette
        out.push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, uint32_t(images[i].size()));
        put32(out, offset);
        offset += uint32_t(images[i].size());
    }
    for (const auto &img : images) out.insert(out.end(), img.begin(), img.end());
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char *>(out.data()), std::streamsize(out.size()));
    return file ? 0 : 1;
}
