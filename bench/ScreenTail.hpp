#pragma once
// The shell's screens as a benchmark sees them: discarded, but for the last ones, kept for a
// failure report; `echo` also copies them to standard output (to watch a run).
#include <cstddef>
#include <cstdio>
#include <streambuf>
#include <string>

namespace bench {

class ScreenTail final : public std::streambuf {
public:
    explicit ScreenTail(std::size_t keep, bool echo = false) : keep_(keep), echo_(echo) {}
    std::string text;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (echo_)
            std::fwrite(s, 1, static_cast<std::size_t>(n), stdout);
        text.append(s, static_cast<std::size_t>(n));
        if (text.size() > 2 * keep_)
            text.erase(0, text.size() - keep_);
        return n;
    }
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            const char ch = static_cast<char>(c);
            xsputn(&ch, 1);
        }
        return c;
    }

private:
    std::size_t keep_;
    bool echo_;
};

} // namespace bench
