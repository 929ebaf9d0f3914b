#pragma once

class TGadgetWindow;

/// One item of a bar: a button or a separator.
class TGadget
{
public:
    explicit TGadget(int id = 0) : itsId(id) {}
    virtual ~TGadget() = default;
    TGadget(const TGadget&) = delete;
    TGadget& operator=(const TGadget&) = delete;

    int GetId() const { return itsId; }
    TGadgetWindow* Window() const { return pItsWindow; }
    void SetWindow(TGadgetWindow* window) { pItsWindow = window; }

private:
    int itsId;
    TGadgetWindow* pItsWindow = nullptr;
};
