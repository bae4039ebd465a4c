// The Windows side of the standard method codec writes and reads the same
// bytes as the Linux engine layer.

#include "check.h"
#include "codec_vectors.h"

#include "engine/standard_codec.h"

using namespace engine;
namespace v = codec_vectors;
using codec_vectors::operator+;

// Each row is checked in both directions against the same fixed bytes, so an encoder and decoder
// that share a mistake cannot agree unnoticed.
TEST_CASE(codecCallsMatchTheFixedBytes) {
    struct Row {
        const char *name;
        MethodCall call;
        Bytes bytes;
    };
    const Row rows[] = {
        {"state", {"state", {}}, v::callState},
        {"fullscreen true", {"fullscreen", true}, v::callFullscreenTrue},
        {"fullscreen false", {"fullscreen", false}, v::callFullscreenFalse},
        {"double", {"toggleFullscreen", 1.5}, v::callWithDouble},
        {"map", {"x", ValueMap{{"a", ValueList{int32_t(1), int64_t(1) << 40}}, {"b", "\xc3\xbc"}}}, v::callWithMap},
        {"data", {"b", Bytes{0x00, 0x01, 0xff}}, v::callWithData},
        {"negative", {"n", int32_t(-2)}, v::callWithNegative},
        {"long name", {std::string(300, 'm'), {}}, v::callLongName()},
    };
    for (const Row &row : rows) {
        CHECK_EQ_IN(row.name, StandardMethodCodec::encodeMethodCall(row.call), row.bytes);
        const auto decoded = StandardMethodCodec::decodeMethodCall(row.bytes);
        CHECK_EQ_IN(row.name, decoded.has_value(), true);
        // Skips only this row's remaining checks, which would read an empty optional; the other
        // rows still run.
        if (!decoded) continue;
        CHECK_EQ_IN(row.name, decoded->method, row.call.method);
        CHECK_EQ_IN(row.name, decoded->arguments == row.call.arguments, true);
    }
}

TEST_CASE(codecSmallIntegersTravelAs32Bits) {
    // A 64-bit value that fits is written like the Linux side writes it.
    CHECK_EQ(StandardCodec::encode(int64_t(7)), (Bytes{0x03, 7, 0, 0, 0}));
    // This value needs more than 32 bits, so the tag changes from 0x03 to 0x04 and eight bytes
    // follow, lowest first: five zeros, then three 0xff.
    CHECK_EQ(StandardCodec::encode(int64_t(-1) << 40), (Bytes{0x04, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff}));
}

TEST_CASE(codecResultsMatchTheFixedBytes) {
    struct Row {
        const char *name;
        MethodResult result;
        Bytes bytes;
    };
    const Row rows[] = {
        {"true", MethodResult::success(true), v::resultTrue},
        {"false", MethodResult::success(false), v::resultFalse},
        {"null", MethodResult::success(), v::resultNull},
        {"not implemented", MethodResult::notImplemented(), v::resultNotImplemented},
        {"error", MethodResult::error("E1", "kaputt"), v::resultError},
    };
    for (const Row &row : rows) {
        CHECK_EQ_IN(row.name, StandardMethodCodec::encodeResult(row.result), row.bytes);
        const MethodResult decoded = StandardMethodCodec::decodeResult(row.bytes);
        // Cast to int so that a failure prints two numbers.
        CHECK_EQ_IN(row.name, int(decoded.kind), int(row.result.kind));
        CHECK_EQ_IN(row.name, decoded.value == row.result.value, true);
        CHECK_EQ_IN(row.name, decoded.errorCode, row.result.errorCode);
    }
}

TEST_CASE(codecRejectsDamagedMessages) {
    struct Row {
        const char *name;
        Bytes bytes;
    };
    // Read as list tag and element count in turn, the 2000 bytes open 1000 lists inside each
    // other, each claiming twelve elements. The decoder has to give up cleanly and not exhaust the
    // stack.
    Bytes deep(2000, 0x0c);
    deep.push_back(0x01);
    // Lengths and counts come from the message itself and must be held against the bytes left: the
    // text row announces nine bytes and brings two. Leftover bytes after a complete call are
    // refused as well.
    const Row rows[] = {
        {"empty", {}},
        {"unknown tag", {0x63}},
        {"short integer", v::text("x") + Bytes{0x03, 0x01}},
        {"text longer than the data", {0x07, 0x09, 'a', 'b'}},
        {"huge list", v::text("x") + Bytes{0x0c, 0xff, 0xff, 0xff, 0xff, 0x7f}},
        {"trailing bytes", v::callState + Bytes{0x01}},
        {"name is no text", {0x01, 0x00}},
        {"deep nesting", v::text("x") + deep},
        {"missing argument", v::text("state")},
    };
    for (const Row &row : rows)
        CHECK_EQ_IN(row.name, StandardMethodCodec::decodeMethodCall(row.bytes).has_value(), false);

    // The text announces five bytes but only one follows. decodeResult() has no empty optional to
    // return, so damage arrives as an Error with the code "decode" and cannot be taken for a
    // success.
    const MethodResult damaged = StandardMethodCodec::decodeResult({0x00, 0x07, 0x05, 'a'});
    CHECK(damaged.kind == MethodResult::Kind::Error);
    CHECK_EQ(damaged.errorCode, std::string("decode"));
}
