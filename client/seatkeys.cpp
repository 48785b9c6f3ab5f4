/*
 * Finds or makes the seat key for one host, port and name. It keeps keys in a shared text file and
 * marks the one in use with a byte lock tied to the open file. keyfor releases any earlier hold,
 * then under a whole-file lock reads every line and takes the first matching key whose byte it can
 * lock. Failing that, it appends a new random key and locks its line. The file then stays open in
 * held, so the lock lasts until the next call or destruction.
 */
#include "seatkeys.h"

#include "program/userfiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

constexpr const char* filename = "seats";
// Key k of the file is held with a lock on the byte at this offset plus k, far behind the
// text: the locks belong to the open file and go with the program.
constexpr off_t lockbase = off_t(1) << 40;

// Two lower-case digits per byte, so the bytes 0x0a 0xff give "0aff".
std::string hex(const void* bytes, std::size_t size)
{
    std::string out;
    char pair[3];
    for (std::size_t k = 0; k < size; k++) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<const unsigned char*>(bytes)[k]);
        out += pair;
    }
    return out;
}

bool unhex(const std::string& text, protocol::seatkey& key)
{
    if (text.size() != 2 * key.size())
        return false;
    for (std::size_t k = 0; k < key.size(); k++) {
        unsigned value = 0;
        if (std::sscanf(text.c_str() + 2 * k, "%2x", &value) != 1)
            return false;
        key[k] = std::uint8_t(value);
    }
    // The round trip rejects anything hex would not have written, such as upper-case digits, which
    // sscanf accepts.
    return hex(key.data(), key.size()) == text;
}

// Interrupted or short reads are retried until the key is full; any other failure, or zero bytes,
// gives none.
std::optional<protocol::seatkey> newkey()
{
    protocol::seatkey key;
    std::size_t got = 0;
    while (got < key.size()) {
        const ssize_t n = getrandom(key.data() + got, key.size() - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        got += std::size_t(n);
    }
    return key;
}

bool lock(int fd, std::size_t line)
{
    struct flock l = {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = lockbase + off_t(line);
    l.l_len = 1;
    // The call does not wait. It fails when another open file already holds that byte, so a key
    // another program is using is passed over.
    return fcntl(fd, F_OFD_SETLK, &l) == 0;
}

}  // namespace

seatkeys::~seatkeys()
{
    release();
}

void seatkeys::release()
{
    if (held >= 0)
        ::close(held);
    held = -1;
}

std::optional<protocol::seatkey> seatkeys::keyfor(const std::string& host, int port,
                                                  const std::string& name)
{
    release();
    const std::filesystem::path file = userfiles::state(filename);
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        userfiles::complain("write", file, errno);
        return newkey();
    }
    fchmod(fd, 0600);  // a file made before, or by hand, is kept from others as well
    // Held over reading and appending, so two programs starting together cannot pick the same free
    // line or append at once.
    flock(fd, LOCK_EX);
    std::vector<std::string> lines;
    const bool read = userfiles::readlines(fd, lines);
    if (!read)
        userfiles::complain("read", file, errno);
    const std::string seat =
        host + " " + std::to_string(port) + " " + hex(name.data(), name.size());
    std::optional<protocol::seatkey> key;
    for (std::size_t k = 0; read && k < lines.size() && !key; k++) {
        protocol::seatkey kept;
        // The length, the "seat " prefix and the hex are checked before the lock, so a malformed
        // line is never locked.
        if (lines[k].size() == seat.size() + 1 + 2 * kept.size() &&
            lines[k].compare(0, seat.size() + 1, seat + " ") == 0 &&
            unhex(lines[k].substr(seat.size() + 1), kept) && lock(fd, k))
            key = kept;
    }
    if (!key) {
        key = newkey();
        // A file whose last line has no line end (cut by hand) gets one first.
        const bool whole = lseek(fd, -1, SEEK_END) < 0 || [fd] {
            char last = 0;
            return ::read(fd, &last, 1) == 1 && last == '\n';
        }();
        // Nothing is added when the file could not be read, since the new line's index,
        // lines.size(), would be unknown. The key is then only kept in memory.
        if (key && read) {
            const std::size_t line = lines.size();
            const std::string text =
                (whole ? "" : "\n") + seat + " " + hex(key->data(), key->size()) + "\n";
            if (lseek(fd, 0, SEEK_END) < 0 || !userfiles::writeall(fd, text))
                userfiles::complain("write", file, errno);
            else
                lock(fd, line);
        }
    }
    // Only the whole-file lock goes. The byte lock stays on fd until it is closed.
    flock(fd, LOCK_UN);
    held = fd;
    return key;
}
