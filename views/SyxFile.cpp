/*
 * Reads and writes files of consecutive System Exclusive messages. Reading loads the whole file
 * into memory and parses it in one pass; the first fault returns a fresh result, so messages
 * already found are dropped. Writing goes through a replacement file that takes effect at the
 * commit.
 */
#include "views/SyxFile.hpp"

#include <fstream>
#include <iterator>

#include "platform/base/IException.hpp"
#include "platform/base/IFileReplacement.hpp"

namespace {

std::string hexByte(std::uint8_t byte) {
    return sysExBytesText({byte}).substr(0, 2);
}

SyxReadResult fault(const std::string& fileName, std::size_t offset, const std::string& what) {
    SyxReadResult result;
    result.problem = fileName + ": " + what + " at offset " + std::to_string(offset);
    return result;
}

}  // namespace

// An empty image is ok with no messages. F0 01 F7 F0 02 F7 gives the ranges 0 to 3 and 3 to 6,
// ends excluded.
SyxReadResult parseSyx(const SysExBytes& image, const std::string& fileName) {
    SyxReadResult result;
    std::size_t at = 0;
    while (at < image.size()) {
        if (image[at] != kSysExStart)
            return fault(fileName, at,
                         "byte " + hexByte(image[at]) + " where F0 should begin a message");
        const std::size_t start = at++;
        while (at < image.size() && image[at] != kSysExEnd) {
            if (image[at] & 0x80u)
                return fault(fileName, at, "byte " + hexByte(image[at]) + " inside a message");
            ++at;
        }
        // Reports where the unfinished message began, since the scan itself stopped at the end of
        // the image.
        if (at == image.size()) return fault(fileName, start, "message without F7");
        ++at;
        result.messages.emplace_back(image.begin() + long(start), image.begin() + long(at));
    }
    result.ok = true;
    return result;
}

SyxReadResult readSyxFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SyxReadResult result;
        result.problem = path + ": cannot be opened";
        return result;
    }
    // The extra parentheses keep this from being read as a function declaration.
    SysExBytes image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SyxReadResult result;
        result.problem = path + ": cannot be read";
        return result;
    }
    return parseSyx(image, path);
}

bool writeSyxFile(const std::string& path, const std::vector<SysExBytes>& messages) {
    try {
        IFileReplacement file(path);
        // Messages are not checked here; SysExLibrary::fileMessages supplies only whole ones.
        for (const SysExBytes& message : messages) file.write(message.data(), message.size());
        file.commit();
        return true;
    } catch (const IException&) {
        return false;
    }
}
