#pragma once
// What the join window's list holds: the tables found, one a row, which of them is chosen and
// which rows are in sight. The list shows a fixed number of rows however many tables there
// are: the choice moves by a row, by a page or to a row clicked, and the rows in sight follow
// it; the wheel moves the rows in sight alone. No call ever leaves the choice or the rows in
// sight outside the list.

#include "client/tablesfound.h"

#include <string>
#include <vector>

// A row: the table's host (with its port when that is not 60001, "gamebox.local:60002") and
// its seats, "gamebox.local   2 of 4 seats taken, waiting", or
// "4 of 4 seats taken, playing: full"; "seats unknown" when the announcement gives no
// number of seats that a table can have; ", private" for a private table; then the rules where
// it gives them, "   5 cards, no stacking, one draw".
std::string rowtext(const foundtable& table);

class tablerows {
public:
    explicit tablerows(int shown) : shown(shown) {}

    // The tables now found. The choice stays with its table when others come or go; without
    // it, the first table is chosen.
    void settables(std::vector<foundtable> now);

    const std::vector<foundtable>& tables() const { return found; }
    // The chosen table, or none when the list is empty.
    const foundtable* current() const;
    int chosen() const { return choice; }
    // The table in the top row in sight.
    int first() const { return top; }
    // How many rows the list shows at most.
    int rows() const { return shown; }
    // The table in the row in sight (0: the top one), or -1 when that row is empty.
    int tableat(int row) const;

    // Moves the choice by so many rows (a page is rows()), up below zero, as far as the ends.
    void move(int by);
    // Chooses the table in the row in sight; nothing when that row is empty.
    void choose(int row);
    // Moves the rows in sight by so many rows, up below zero; the choice stays.
    void scroll(int by);

private:
    // The first row in sight within the list, with no empty rows below the last table.
    void keeptop();

    int shown;
    std::vector<foundtable> found;
    int choice = -1;
    int top = 0;
};
