#include "engagement/text/TextCut.h"

#include <cctype>

namespace Zelq::Text {
namespace {
// How far the sequence at `i` reaches and whether it is a whole character. A broken one covers its
// maximal subpart: the longest start of a valid sequence (at least one byte), so a cut or bad
// sequence never swallows the byte after it. The ranges of the second byte keep out overlong
// forms, surrogates and values past U+10FFFF.
struct Sequence {
    std::size_t length;
    bool valid;
};

Sequence SequenceAt(std::span<const std::uint8_t> b, std::size_t i) {
    const std::uint8_t c = b[i];
    if (c < 0x80) return {1, true};
    std::size_t n = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // where the second byte must lie
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return {1, false};
    }
    for (std::size_t k = 1; k < n; ++k) {
        if (i + k >= b.size()) return {k, false};
        const std::uint8_t next = b[i + k];
        const bool fits = k == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
        if (!fits) return {k, false};
    }
    return {n, true};
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Sequence seq = SequenceAt(bytes, i);
        if (seq.valid) out.append(reinterpret_cast<const char*>(bytes.data() + i), seq.length);
        else out += "\xEF\xBF\xBD";
        i += seq.length;
    }
    return out;
}

std::string FirstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < utf8.size(); ++seen) {
        if (seen == count) return std::string(utf8.substr(0, i));
        ++i;
        while (i < utf8.size() && IsContinuation(utf8[i])) ++i;
    }
    return std::string(utf8);
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if (!IsContinuation(c)) ++count;
    return count;
}

std::string Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string UrlEncode(std::string_view text, std::string_view keep) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                     c == '_' || c == '~' || (c != 0 && keep.find(ch) != std::string_view::npos);
        // A kept '%' must start an escape already made, or it would change what follows it.
        if (plain && ch == '%') plain = i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2]);
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

bool IsAllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace Zelq::Text
