#include "Handler.h"

BHandler::BHandler(const char* name) : name(name ? name : "") {}

BHandler::~BHandler() = default;

void BHandler::MessageReceived(BMessage*)
{
    // Messages nobody understands are dropped.
}
