/*
 * Packs and unpacks the 256-byte blocks of the table protocol, with one writer and one reader for
 * each kind. Each writer zeros the whole block through start, then sets its kind and fields at the
 * offsets from protocol::at. Each reader checks the kind byte and the ranges first, and the
 * readers that can still fail build a local copy that they assign to the caller only after every
 * check has passed. A rejected block therefore leaves the caller's values as they were.
 */
#include "protocol.h"

#include "game/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace protocol {

namespace {

// Every writer starts from a block of zeros with its kind.
void start(block b, kind k)
{
    // Zeroing first is what leaves zeros behind every block's last field; the kind then goes over
    // byte 0.
    std::fill(b.begin(), b.end(), 0);
    b[at::kind] = char(k);
}

// A name into its 16-byte field: at most 15 characters, the rest zeros.
void putname(char* field, const char* name)
{
    // strncpy pads a shorter name with zeros, but it leaves no zero when the name has 15 or more
    // characters, hence byte 15.
    std::strncpy(field, name, namesize - 1);
    field[namesize - 1] = 0;
}

void takename(char (&name)[namesize], const char* field)
{
    // All 15 bytes are copied whatever they hold, so a field without its own zero still reads as a
    // string of at most 15 bytes.
    std::memcpy(name, field, namesize - 1);
    name[namesize - 1] = 0;
}

std::uint8_t byte(constblock b, std::size_t at)
{
    return std::uint8_t(b[at]);
}

}  // namespace

void writejoin(block b, const char* name, const joinextras& extras)
{
    start(b, kind::join);
    putname(&b[at::joinname], name);
    if (extras.key) {
        std::memcpy(&b[at::joinkeymark], keymark, marksize);
        std::memcpy(&b[at::joinkey], extras.key->data(), keysize);
    }
    // An empty password writes no mark, so the reader sees none. A password longer than 63 bytes
    // is cut to 63, keeping the zero that start left at byte 112.
    if (extras.password && !extras.password->empty()) {
        std::memcpy(&b[at::joinpasswordmark], passwordmark, marksize);
        const std::size_t length = std::min(extras.password->size(), passwordsize - 1);
        std::memcpy(&b[at::joinpassword], extras.password->data(), length);
    }
}

bool readjoin(constblock b, char (&name)[namesize])
{
    joinextras extras;
    return readjoin(b, name, extras);
}

bool readjoin(constblock b, char (&name)[namesize], joinextras& extras)
{
    if (kindof(b) != kind::join)
        return false;
    // Built apart so that a rejected key or password leaves the caller's name and extras
    // untouched.
    joinextras read;
    if (std::memcmp(&b[at::joinkeymark], keymark, marksize) == 0) {
        read.key.emplace();
        std::memcpy(read.key->data(), &b[at::joinkey], keysize);
        // A mark with no key behind it would be everybody's key.
        if (*read.key == seatkey{})
            return false;
    }
    if (std::memcmp(&b[at::joinpasswordmark], passwordmark, marksize) == 0) {
        const char* field = &b[at::joinpassword];
        const std::size_t length = strnlen(field, passwordsize);
        // strnlen returns 64 only when none of the field's 64 bytes is zero.
        if (length == passwordsize)
            return false;  // longer than any password: it would be taken cut short
        // A mark followed at once by a zero counts as no password, as the writer sends an empty
        // one without its mark.
        if (length > 0)
            read.password = std::string(field, length);
    }
    // A sender may fill all 16 bytes: the name then ends before the character that the 15th
    // byte would cut.
    const char* field = &b[at::joinname];
    const std::size_t length = cutlength(field, namesize - 1);
    std::memcpy(name, field, length);
    name[length] = 0;
    extras = read;
    return true;
}

void writelist(block b, const playerlist& list)
{
    start(b, kind::join);
    b[at::listme] = char(list.myno);
    b[at::listcount] = char(list.players);
    // The loop also stops at maxplayers, so a larger players value cannot write past the four name
    // fields.
    for (int k = 0; k < list.players && k < maxplayers; k++)
        putname(&b[at::listname(k)], list.name[k]);
}

bool readlist(constblock b, playerlist& list)
{
    // Read as signed, a byte of 0x80 or more is negative and fails the range check instead of
    // passing as a large number.
    const int count = std::int8_t(b[at::listcount]);
    const int me = std::int8_t(b[at::listme]);
    if (kindof(b) != kind::join || count < 1 || count > maxplayers || me < 0 || me >= count)
        return false;
    list.players = count;
    list.myno = me;
    for (int k = 0; k < count; k++)
        takename(list.name[k], &b[at::listname(k)]);
    return true;
}

void writetext(block b, const char* pattern, ...)
{
    start(b, kind::text);
    va_list args;
    va_start(args, pattern);
    // The 255-byte limit holds at most 254 characters and their zero, so a longer formatted text
    // is cut inside the block.
    std::vsnprintf(&b[at::text], blocksize - at::text, pattern, args);
    va_end(args);
}

// A sender may leave out the terminating zero: the text then ends where the block ends.
bool readtext(constblock b, char (&text)[blocksize])
{
    if (kindof(b) != kind::text)
        return false;
    // Bytes 1..255 go to text[0..254], and text[255] gets a zero, so the text ends inside the
    // array even when the block has none.
    std::memcpy(text, &b[at::text], blocksize - at::text);
    text[blocksize - at::text] = 0;
    return true;
}

void writemove(block b, std::uint8_t m)
{
    start(b, kind::move);
    b[at::movebyte] = char(m);
}

bool readmove(constblock b, std::uint8_t& m)
{
    if (kindof(b) != kind::move)
        return false;
    // Any byte is taken: whether it names a draw, a card or a colour is left to the caller.
    m = byte(b, at::movebyte);
    return true;
}

void writetable(block b, const tablestate& t, int n, int me)
{
    start(b, kind::table);
    b[at::tableturn] = char(t.turn);
    b[at::tableflags] = char(t.flags);
    b[at::tabledrawnum] = char(t.drawnum);
    for (int k = 0; k < n; k++) {
        b[at::tableplace(k)] = char(t.place[k]);
        b[at::tablehandcount(n, k)] = char(t.handcount[k]);
    }
    b[at::tabledrawcount(n)] = char(t.drawcount);
    b[at::tablediscardcount(n)] = char(t.discardcount);
    b[at::tabletop(n)] = char(t.top);
    // Capped so that a hand count above 108 cannot copy past the hand array. With four players the
    // hand starts at byte 15, and 15 + 108 stays below 256.
    const int held = std::min<int>(t.handcount[me], handsize);
    std::memcpy(&b[at::tablehand(n)], t.hand, std::size_t(held));
}

bool readtable(constblock b, int n, int me, tablestate& t)
{
    if (kindof(b) != kind::table || n < 1 || n > maxplayers || me < 0 || me >= n)
        return false;
    tablestate read;
    for (int k = 0; k < n; k++) {
        read.place[k] = std::int8_t(b[at::tableplace(k)]);
        read.handcount[k] = byte(b, at::tablehandcount(n, k));
        // Checked before the copy below, which takes handcount[me] bytes into the 108-byte hand.
        if (read.handcount[k] > handsize)
            return false;
    }
    read.turn = std::int8_t(b[at::tableturn]);
    read.flags = byte(b, at::tableflags);
    read.drawnum = std::int8_t(b[at::tabledrawnum]);
    read.drawcount = byte(b, at::tabledrawcount(n));
    read.discardcount = byte(b, at::tablediscardcount(n));
    read.top = byte(b, at::tabletop(n));
    std::memcpy(read.hand, &b[at::tablehand(n)], read.handcount[me]);
    t = read;
    return true;
}

void writequit(block b)
{
    start(b, kind::quit);
}

bool readcommand(const char* text, const char* command)
{
    const std::size_t length = std::strlen(command);
    // The text's first length bytes must match. After them comes either its end or one line break
    // and its end: for "/again", the text "/again\n" passes, while "/againx" and "/again\n\n" do
    // not.
    return std::strncmp(text, command, length) == 0 &&
           (text[length] == 0 || (text[length] == '\n' && text[length + 1] == 0));
}

}  // namespace protocol
