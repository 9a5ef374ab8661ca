// Draws the three pictures that every IODD package of the device holds, as PNG files:
//   Tavrik-pic.png  (160 x 160, the device), Tavrik-icon.png (48 x 48), Tavrik-logo.png (160 x 90).
// Usage: draw_iodd_pictures FOLDER
// The committed files in resources/IODD are this program's output.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Colour values are stored as they are, not multiplied by the alpha value, which is also how PNG
// keeps them.
struct Rgba {
    std::uint8_t r, g, b, a;
};

// A picture held row by row from the top left, x to the right and y downwards. Shapes are painted
// over one another in the order of the calls, and parts outside the picture are dropped because
// paint visits just the pixels inside it.
class Image {
public:
    Image(int w, int h, Rgba bg) : w_(w), h_(h), px_(static_cast<size_t>(w * h), bg) {}
    int w() const { return w_; }
    int h() const { return h_; }

    // Paints colour c where inside(x, y) holds, with 4 x 4 samples per pixel for smooth edges.
    void paint(Rgba c, const std::function<bool(double, double)>& inside) {
        // The samples lie at 0.125, 0.375, 0.625 and 0.875 of a pixel in both directions. An edge
        // running upright through the middle of a pixel hits 8 of 16 and paints with half
        // strength.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
                if (hits) blend(x, y, c, hits / 16.0);
            }
    }
    // The right and bottom edges are excluded, so rectangles that touch do not both claim a
    // sample.
    void rect(double x0, double y0, double x1, double y1, Rgba c) {
        paint(c, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    void round_rect(double x0, double y0, double x1, double y1, double r, Rgba c) {
        paint(c, [=](double x, double y) {
            if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
            // Nearest point of the inner rectangle, r away from each side; beside a straight edge
            // it differs in one direction only, in a corner in both. Width and height must be at
            // least 2 * r, as std::clamp needs its bounds in order.
            double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        });
    }
    void circle(double cx, double cy, double r, Rgba c) {
        paint(c, [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
    }
    // PNG wants a filter byte ahead of each row, so the result has h * (1 + 4 * w) bytes: 102560
    // for 160 x 160.
    std::vector<std::uint8_t> rows() const {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < h_; ++y) {
            out.push_back(0);  // filter: none
            for (int x = 0; x < w_; ++x) {
                const Rgba& p = px_[static_cast<size_t>(y * w_ + x)];
                out.insert(out.end(), {p.r, p.g, p.b, p.a});
            }
        }
        return out;
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
    // Lays the colour over what is there, its alpha reduced by the share of the pixel covered.
    // White at half cover on a clear pixel stays white and gets alpha 128.
    void blend(int x, int y, Rgba c, double cover) {
        Rgba& d = px_[static_cast<size_t>(y * w_ + x)];
        double a = cover * c.a / 255.0, da = d.a / 255.0;
        double oa = a + da * (1 - a);
        // Dividing by the joint alpha gives back a plain colour; the test avoids 0 / 0 where both
        // are clear.
        auto mix = [&](std::uint8_t s, std::uint8_t t) {
            return static_cast<std::uint8_t>(std::lround(oa > 0 ? (s * a + t * da * (1 - a)) / oa : 0));
        };
        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(std::lround(oa * 255))};
    }
};

// ---- PNG --------------------------------------------------------------------------------

void put32(std::string& s, std::uint32_t v) {
    // Highest byte first, as PNG requires: 160 becomes 00 00 00 A0.
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The length counts the data alone, while the checksum covers type and data. The type must have
// four characters.
void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    put32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

bool write_png(const std::string& path, const Image& img) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(img.w()));
    put32(ihdr, static_cast<std::uint32_t>(img.h()));
    // The explicit length is needed because the zero bytes would end the string early.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", ihdr);
    std::vector<std::uint8_t> raw = img.rows();
    // An upper bound for the buffer; compress2 puts the true length into size, and the buffer is
    // cut to it before it is stored.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(size);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out << png;
    return static_cast<bool>(out);
}

// ---- the pictures -----------------------------------------------------------------------

const Rgba Clear{0, 0, 0, 0}, White{255, 255, 255, 255}, Body{214, 218, 222, 255}, Edge{120, 128, 136, 255},
    Blue{0, 84, 150, 255}, Dark{40, 44, 50, 255}, Metal{168, 174, 180, 255}, Green{40, 190, 80, 255},
    Amber{240, 160, 20, 255}, Label{235, 240, 246, 255};

// The converter as seen from the front, scaled into a square of side s.
Image device(int s) {
    Image img(s, s, Clear);
    // Positions are given on a 160 x 160 grid. For the 48 pixel icon k is 0.3, so a radius of 9
    // becomes 2.7.
    const double k = s / 160.0;
    auto R = [&](double x0, double y0, double x1, double y1, Rgba c) { img.rect(x0 * k, y0 * k, x1 * k, y1 * k, c); };
    // M12 connector on top.
    R(66, 6, 94, 26, Metal);
    img.circle(80 * k, 16 * k, 9 * k, Dark);
    for (double a : {45.0, 135.0, 225.0, 315.0}) {
        double rad = a * M_PI / 180;
        img.circle((80 + 5 * std::cos(rad)) * k, (16 + 5 * std::sin(rad)) * k, 1.6 * k, Amber);
    }
    // Housing.
    img.round_rect(30 * k, 24 * k, 130 * k, 148 * k, 8 * k, Edge);
    // Drawn 3 units inside the darker shape, which stays visible as a border.
    img.round_rect(33 * k, 27 * k, 127 * k, 145 * k, 6 * k, Body);
    // Front band with the software code strip.
    R(40, 40, 120, 62, Blue);
    R(46, 48, 114, 54, Label);
    // Status LEDs.
    img.circle(52 * k, 78 * k, 5 * k, Green);
    img.circle(70 * k, 78 * k, 5 * k, Amber);
    img.circle(88 * k, 78 * k, 5 * k, Green);
    // CAN terminal block.
    R(42, 110, 118, 134, Dark);
    for (int i = 0; i < 5; ++i) img.circle((50 + 15 * i) * k, 122 * k, 4 * k, Metal);
    return img;
}

// A 5 x 7 dot font for the letters of the maker's name.
const char* glyph(char c) {
    switch (c) {
        case 'T': return "11111" "00100" "00100" "00100" "00100" "00100" "00100";
        case 'A': return "01110" "10001" "10001" "11111" "10001" "10001" "10001";
        case 'V': return "10001" "10001" "10001" "10001" "10001" "01010" "00100";
        case 'R': return "11110" "10001" "10001" "11110" "10100" "10010" "10001";
        case 'I': return "01110" "00100" "00100" "00100" "00100" "00100" "01110";
        case 'K': return "10001" "10010" "10100" "11000" "10100" "10010" "10001";
        default: return "00000" "00000" "00000" "00000" "00000" "00000" "00000";
    }
}

void word(Image& img, const std::string& text, double x, double y, double dot, Rgba c) {
    for (char ch : text) {
        const char* g = glyph(ch);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g[row * 5 + col] == '1') img.rect(x + col * dot, y + row * dot, x + (col + 1) * dot, y + (row + 1) * dot, c);
        // Five dots of letter and one of gap. At 2.5 a dot, the sixth letter of the logo starts at
        // 60 + 5 * 15 = 135 and ends at 147.5, about where the line below it ends.
        x += 6 * dot;
    }
}

Image logo() {
    Image img(160, 90, White);
    // The mark: a blue disc with a white T.
    img.circle(30, 45, 22, Blue);
    img.rect(18, 32, 42, 38, White);
    img.rect(27, 32, 33, 60, White);
    word(img, "TAVRIK", 60, 36, 2.5, Blue);
    img.rect(60, 60, 147, 62, Edge);
    return img;
}

}  // namespace

// Returns 2 for wrong usage and 1 when a picture fails. The first failure stops the rest, and
// pictures already written stay. The folder must exist, as opening a file does not create it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    bool ok = write_png(dir + "/Tavrik-pic.png", device(160)) && write_png(dir + "/Tavrik-icon.png", device(48)) &&
              write_png(dir + "/Tavrik-logo.png", logo());
    if (!ok) std::fprintf(stderr, "cannot write the pictures into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
