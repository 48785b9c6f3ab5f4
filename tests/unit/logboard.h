#pragma once
// A log view like the server's (white plain 15 on black, inset 10, in 400 by 300) on a bitmap,
// and its pictures, for tests of what text views show.

#include "interface/Bitmap.h"
#include "interface/TextView.h"
#include "program/logview.h"

#include <string>
#include <vector>

namespace ruktest {

struct logboard {
    explicit logboard(BRect textrect = BRect(10, 10, 389, 289))
        : bitmap(BRect(0, 0, 399, 299), B_RGB32, true)
    {
        BFont font(*be_plain_font);
        font.SetSize(15);
        const rgb_color white = {255, 255, 255, 0};
        log = new BTextView(BRect(0, 0, 399, 299), "log", textrect, &font, &white, B_FOLLOW_NONE,
                            B_WILL_DRAW);
        log->SetViewColor(0, 0, 0);
        log->MakeEditable(false);
        bitmap.AddChild(log);
    }

    // Each text appended as a line of the log, drawn now and then as the window would.
    void append(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts) {
            appendtolog(log, text.c_str());
            log->Draw(log->Bounds());
        }
    }

    // The view drawn afresh, as its window draws it.
    std::vector<uint8> picture()
    {
        log->SetHighColor(0, 0, 0);
        log->FillRect(log->Bounds());
        log->Draw(log->Bounds());
        log->Sync();
        const uint8* bits = bitmap.Bits();
        return std::vector<uint8>(bits, bits + bitmap.BytesPerRow() * 300);
    }

    BBitmap bitmap;
    BTextView* log;  // owned by the bitmap
};

// The picture of a log that was given the texts one by one and scrolled to its end after each.
inline std::vector<uint8> picture(const std::vector<std::string>& texts,
                                  BRect textrect = BRect(10, 10, 389, 289))
{
    logboard board(textrect);
    board.append(texts);
    return board.picture();
}

}  // namespace ruktest
