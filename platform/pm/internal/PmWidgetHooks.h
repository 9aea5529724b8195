// What the layer's widgets are told when their window's record changes. Private to the layer.
#pragma once

struct WindowRecord;

class PmWindowWidget {
public:
    virtual ~PmWindowWidget() = default;
    virtual void WindowTextChanged() {}
    virtual void WindowStyleChanged() {}
    virtual void PresentationChanged() {}
    virtual void ProcedureSubclassed() {}
};

void NotifyTextChanged(const WindowRecord& record);
void NotifyStyleChanged(const WindowRecord& record);
void NotifyPresentationChanged(const WindowRecord& record);
