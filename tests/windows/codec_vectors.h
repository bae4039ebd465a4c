#pragma once
// Fixed bytes of window-channel messages in the standard method codec. The
// Linux engine layer and the Windows host each build the same messages with
// their own codec and must get exactly these bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace codec_vectors {

using Bytes = std::vector<uint8_t>;

inline Bytes text(const std::string &s) {
    Bytes b{0x07, uint8_t(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}
inline Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Calls: the method name as text, then the argument.
inline const Bytes callState = text("state") + Bytes{0x00};
inline const Bytes callFullscreenTrue = text("fullscreen") + Bytes{0x01};
inline const Bytes callFullscreenFalse = text("fullscreen") + Bytes{0x02};
// A double is aligned to 8 bytes from the start of the message.
inline const Bytes callWithDouble = text("toggleFullscreen") + Bytes{0x06, 0, 0, 0, 0, 0} + Bytes{0, 0, 0, 0, 0, 0, 0xf8, 0x3f};
// {"a": [1, 2^40], "b": "ü"}: the small integer as 32 bits, the large one as 64.
inline const Bytes callWithMap = text("x") + Bytes{0x0d, 0x02} + text("a") +
                                 Bytes{0x0c, 0x02, 0x03, 1, 0, 0, 0, 0x04, 0, 0, 0, 0, 0, 1, 0, 0} + text("b") +
                                 Bytes{0x07, 0x02, 0xc3, 0xbc};
inline const Bytes callWithData = text("b") + Bytes{0x08, 0x03, 0x00, 0x01, 0xff};
inline const Bytes callWithNegative = text("n") + Bytes{0x03, 0xfe, 0xff, 0xff, 0xff};
// A name of 300 bytes: the size in three bytes.
inline Bytes callLongName() {
    Bytes b{0x07, 0xfe, 0x2c, 0x01};
    b.insert(b.end(), 300, 'm');
    b.push_back(0x00);
    return b;
}

// Answers: 0 and the value for success, 1 and code, message, details for an error.
inline const Bytes resultTrue{0x00, 0x01};
inline const Bytes resultFalse{0x00, 0x02};
inline const Bytes resultNull{0x00, 0x00};
inline const Bytes resultNotImplemented{};
inline const Bytes resultError = Bytes{0x01} + text("E1") + text("kaputt") + Bytes{0x00};

} // namespace codec_vectors
