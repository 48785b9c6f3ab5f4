/*
 * Keeps, per thread, the most recently used one-line layouts, keyed by font and text. A list
 * ordered by use holds the entries, and a hash map from key to list position finds them. A hit
 * moves its entry to the front. A miss lays out the text, puts it in front and drops the entry at
 * the back once there are more than 128.
 */
#include "text_cache.h"

#include <cstring>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace textcache {

namespace {

// A table shows some forty texts; a few redraws' worth.
constexpr std::size_t kept = 128;

class cache {
public:
    std::shared_ptr<const textlayout> find(std::string_view text, const BFont& font)
    {
        const std::string wanted = key(text, font);
        const auto found = index.find(wanted);
        if (found != index.end()) {
            // splice moves the node without invalidating iterators, so the map's positions stay
            // right.
            recent.splice(recent.begin(), recent, found->second);  // now the most recent
            return found->second->second;
        }
        auto made = std::make_shared<const textlayout>(text, font);
        recent.emplace_front(wanted, made);
        index[wanted] = recent.begin();
        if (recent.size() > kept) {
            // A caller that still holds the evicted layout's shared_ptr keeps it alive.
            index.erase(recent.back().first);
            recent.pop_back();
        }
        return made;
    }

private:
    // The family and style, each ended by a NUL, then the size's raw bytes and the text. Sizes
    // differing in any bit, such as 12 and 12.5, get different keys.
    static std::string key(std::string_view text, const BFont& font)
    {
        const float size = font.Size();
        char sizebytes[sizeof size];
        std::memcpy(sizebytes, &size, sizeof size);
        std::string made = font.Family();
        made += '\0';
        made += font.Style();
        made += '\0';
        made.append(sizebytes, sizeof sizebytes);
        made.append(text);
        return made;
    }

    using entry = std::pair<std::string, std::shared_ptr<const textlayout>>;
    std::list<entry> recent;  // the most recent first
    std::unordered_map<std::string, std::list<entry>::iterator> index;
};

}  // namespace

std::shared_ptr<const textlayout> oneline(std::string_view text, const BFont& font)
{
    // Layouts belong to the thread whose Pango context made them.
    thread_local cache mine;
    return mine.find(text, font);
}

}  // namespace textcache
