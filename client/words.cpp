/*
 * Builds the words shown for cards, places and open penalties from game/card.h.
 */
#include "words.h"

#include "game/card.h"
#include "game/protocol.h"

std::string cardname(uint8 c)
{
    const card::facewords face = card::face(card::value(c));
    std::string name = card::colourname(card::colour(c));
    // An uncoloured wild has no colour name, so no space leads: "Wild Draw".
    if (!name.empty())
        name += ' ';
    name += face.first;
    if (face.second != nullptr) {
        name += ' ';
        name += face.second;
    }
    return name;
}

const char* placelabel(int place)
{
    static const char* const labels[protocol::maxplayers] = {"1st", "2nd", "3rd", "4th"};
    return place >= 1 && place <= protocol::maxplayers ? labels[place - 1] : nullptr;
}

std::string penaltywords(int drawnum, uint8 top, bool stacking)
{
    if (!stacking)
        return "draw " + std::to_string(drawnum);
    // The stack word follows the top card's kind: "Wild Draw" on a wild draw four, otherwise
    // "Draw".
    const char* stack = card::value(top) == card::wilddrawfour ? "Wild Draw" : "Draw";
    return "draw " + std::to_string(drawnum) + " or stack a " + stack;
}
