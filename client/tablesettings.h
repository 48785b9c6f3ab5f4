#pragma once
// How the person likes the table, kept between runs in $XDG_CONFIG_HOME/ruk/table
// (program/userfiles.h): the hand sorted by colour and value or in the server's order, and
// each colour marked with a shape of its own or not. A line a setting: "sorted=yes",
// "marks=no"; lines it does not know are kept as they are.

struct tablesettings {
    bool sorted = false;
    bool marks = false;

    // The settings kept, with the marks on when the command line asked for them.
    static tablesettings recall();
    // Keeps them for the next run; false when the file cannot be written.
    bool keep() const;
};

// The command line asked for the marks (--marks): on from now, and kept.
void askmarks();
