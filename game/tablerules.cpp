/*
 * Parses the command-line form of the table rules, writes them out in words, and reads those words
 * back. takerules fills a fresh default copy rule by rule and assigns it only once every rule is
 * accepted. readrulewords does not parse the words at all: it writes out every possible rule set
 * with rulewords and keeps the one whose text matches.
 */
#include "tablerules.h"

#include <cstdlib>

namespace game {

namespace {

constexpr const char* handrule = "hand=";
constexpr const char* nostackrule = "no-stack";
constexpr const char* onedrawrule = "one-draw";

constexpr const char* cardsword = " cards";
constexpr const char* stackingword = "stacking";
constexpr const char* nostackingword = "no stacking";
constexpr const char* onedrawword = "one draw";
constexpr const char* drawuntilword = "draw until a card fits";

// A whole number of cards from the fewest to the most, written in plain digits.
bool readcards(const std::string& digits, int& cards)
{
    // Allowing at most two plain digits keeps atoi in range and refuses signs, spaces and empty
    // text; "07" still reads as 7.
    if (digits.empty() || digits.size() > 2 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::atoi(digits.c_str());
    if (n < tablerules::fewestcards || n > tablerules::mostcards)
        return false;
    cards = n;
    return true;
}

}  // namespace

std::string takerules(const std::string& value, tablerules& rules)
{
    // Each rule lands on this copy, so a later "hand=" overrides an earlier one, and an unnamed
    // rule keeps its default.
    tablerules taken;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        // For the last rule comma is npos, so the length is huge and substr takes the rest. An
        // empty value, or a stray comma, gives an empty rule, which the final else refuses.
        const std::string rule = value.substr(start, comma - start);
        // rfind from position 0 is a prefix test: "hand=6" matches, "xhand=6" does not.
        if (rule.rfind(handrule, 0) == 0) {
            const std::string n = rule.substr(std::string(handrule).size());
            if (!readcards(n, taken.cards))
                return "The hand size \"" + n + "\" is not a number of cards from " +
                       std::to_string(tablerules::fewestcards) + " to " +
                       std::to_string(tablerules::mostcards) + ".";
        } else if (rule == nostackrule) {
            taken.stacking = false;
        } else if (rule == onedrawrule) {
            taken.onedraw = true;
        } else {
            return "The table rule \"" + rule +
                   "\" is not one of hand=N (5 to 10 cards), no-stack and one-draw.";
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    rules = taken;
    return "";
}

std::string rulewords(const tablerules& rules)
{
    return std::to_string(rules.cards) + cardsword + ", " +
           (rules.stacking ? stackingword : nostackingword) + ", " +
           (rules.onedraw ? onedrawword : drawuntilword);
}

bool readrulewords(const std::string& words, tablerules& rules)
{
    // The words are few enough to try every rule set that could have written them.
    for (int cards = tablerules::fewestcards; cards <= tablerules::mostcards; cards++) {
        // The three loops try 6 card counts × 2 × 2 = 24 rule sets, and the first whose words
        // match is returned.
        for (const bool stacking : {true, false}) {
            for (const bool onedraw : {false, true}) {
                const tablerules r{cards, stacking, onedraw};
                if (rulewords(r) == words) {
                    rules = r;
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace game
