/*
 * Keeps a tree of views: each view owns its children, knows its parent and, while attached, its
 * window. Attaching and detaching walk a whole subtree, so its views register as handlers of the
 * window or leave it together. Calls that change the tree or a frame first have the window check
 * the calling thread. A resize passes its change down to the children.
 */
#include "View.h"

#include "interface/Window.h"

#include <algorithm>
#include <cmath>
#include <string>

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), frame(frame), resizingmode(resizingMode), flags(flags), font(*be_plain_font)
{}

BView::~BView()
{
    // A view still in a parent leaves it first, so the parent keeps no pointer to the deleted
    // view.
    if (parent != nullptr)
        parent->RemoveChild(this);
    // Children go last first, each removed, and so detached, before it is deleted.
    while (!children.empty()) {
        BView* child = children.back();
        RemoveChild(child);
        delete child;
    }
}

void BView::checkthread(const char* call) const
{
    if (window != nullptr)
        window->CheckThread(call);
}

void BView::AddChild(BView* child)
{
    checkthread("BView::AddChild");
    // A child that already has a parent is ignored, not moved; it must be removed from its old
    // parent first.
    if (child == nullptr || child->parent != nullptr)
        return;
    child->parent = this;
    children.push_back(child);
    // A child added to an attached view is attached now, with its subtree; otherwise it is
    // attached with its parent later.
    if (window != nullptr)
        child->attach(window);
}

bool BView::RemoveChild(BView* child)
{
    checkthread("BView::RemoveChild");
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end())
        return false;
    if (child->window != nullptr)
        child->detach();
    children.erase(it);
    child->parent = nullptr;
    return true;
}

void BView::KeyDown(const char*, int32) {}

BView* BView::ChildAt(int32 index) const
{
    if (index < 0 || index >= CountChildren())
        return nullptr;
    return children[size_t(index)];
}

BView* BView::FindView(const char* wanted) const
{
    if (wanted != nullptr && std::string(Name()) == wanted)
        return const_cast<BView*>(this);
    for (BView* child : children) {
        if (BView* found = child->FindView(wanted))
            return found;
    }
    return nullptr;
}

void BView::attach(BWindow* target)
{
    window = target;
    target->AddHandler(this);
    AttachedToWindow();
    // Children added by AttachedToWindow() are attached already.
    for (size_t i = 0; i < children.size(); i++) {
        // Indexing lets the vector grow during the loop, and the window test skips the children
        // already attached.
        if (children[i]->window != target)
            children[i]->attach(target);
    }
}

void BView::detach()
{
    // Children leave first, and the focus is dropped before DetachedFromWindow runs.
    for (BView* child : children)
        child->detach();
    if (IsFocus())
        MakeFocus(false);
    DetachedFromWindow();
    window->RemoveHandler(this);
    window = nullptr;
}

BRect BView::Bounds() const
{
    return BRect(0, 0, frame.Width(), frame.Height());
}

void BView::MoveTo(float x, float y)
{
    checkthread("BView::MoveTo");
    frame.OffsetTo(x, y);
}

void BView::ResizeTo(float width, float height)
{
    checkthread("BView::ResizeTo");
    // The changes are taken before the frame is set; children hear of every resize, FrameResized
    // only of a real change.
    const float dx = width - frame.Width();
    const float dy = height - frame.Height();
    frame.right = frame.left + width;
    frame.bottom = frame.top + height;
    for (BView* child : children)
        child->parentresized(dx, dy);
    if (dx != 0 || dy != 0)
        FrameResized(width, height);
}

void BView::SetFont(const BFont* newfont, uint32 mask)
{
    if (newfont != nullptr)
        font.SetFrom(*newfont, mask);
}

void BView::parentresized(float dx, float dy)
{
    // A view made to follow all sides keeps its distance to each edge of its parent; the
    // other modes used here keep the view where it is, at its size.
    if (resizingmode == B_FOLLOW_ALL_SIDES)
        ResizeTo(frame.Width() + dx, frame.Height() + dy);
}

BPoint BView::OriginInWindow() const
{
    BPoint origin;
    for (const BView* view = this; view != nullptr; view = view->parent) {
        // Each frame is rounded before it is added, so frames at 10.4 and 2.4 give 12, not 13.
        origin.x += std::round(view->frame.left);
        origin.y += std::round(view->frame.top);
    }
    return origin;
}
