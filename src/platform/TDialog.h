#pragma once

#include "platform/Resources.h"
#include "platform/TWindow.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

/// Directions of TransferData.
enum TTransferDirection
{
    tdGetData = 0, ///< controls → program
    tdSetData = 1, ///< program → controls
};

/// Check states of check boxes and radio buttons.
enum ButtonCheck
{
    BF_UNCHECKED = 0,
    BF_CHECKED = 1,
};

/// What one control of a dialog holds while the dialog's window exists.
struct ControlState
{
    ControlKind kind;
    std::string text;
    int check = BF_UNCHECKED;
    std::vector<std::string> items; ///< list box lines
    int topIndex = 0;               ///< list box: first visible line
    int position = 0;               ///< progress bar: 0 to 100 per cent
    int selected = -1;              ///< list box: the chosen line, -1 for none
    bool enabled = true;            ///< whether the user may use the control
    /// Picture control: what it shows (null: nothing). List box: a picture before each line
    /// (`itemPictures[i]` for line i; missing or null entries show none).
    std::shared_ptr<const TBitmap> picture = nullptr;
    std::vector<std::shared_ptr<const TBitmap>> itemPictures = {};
    /// List box: lines shown greyed, as not to be used now, yet chosen and read as the others
    /// (`itemDimmed[i]` for line i; missing entries are not).
    std::vector<bool> itemDimmed = {};
};

/// A dialog built from the dialog resource of its name, modal (Execute) or modeless
/// (Create). Controls are reached by their ids. While the window does not exist, writing
/// to a control does nothing and reading gives empty text.
class TDialog : public TWindow
{
public:
    /// A dialog on the resource `resourceName`; a missing resource is a programming error.
    TDialog(TWindow* parent, const std::string& resourceName);
    ~TDialog() override;

    Kind GetKind() const override { return Kind::Dialog; }
    const DialogResource& Template() const { return *pItsTemplate; }
    const std::string& ResourceName() const { return itsResourceName; }

    /// Creates the modeless window; it shows at once when its template says so.
    bool Create() override;
    /// Runs the dialog modally; returns the id of the button that ended it (IDOK or
    /// IDCANCEL), or -1 when it could not be created.
    int Execute();
    bool IsModal() const { return itsModal; }
    /// Fills the controls from the program (the default does nothing but the transfer).
    void SetupWindow() override;
    /// Moves data between program and controls; the default moves nothing.
    virtual void TransferData(int direction);
    /// OK: if CanClose, reads the controls (tdGetData) and ends with IDOK.
    virtual void CmOk();
    /// Cancel: ends with IDCANCEL without reading the controls.
    virtual void CmCancel();
    /// Ends the dialog with `retVal`.
    void CloseWindow(int retVal = 1);
    /// Ends a modal dialog with `retVal`, or takes a modeless one off the screen.
    void Destroy(int retVal = 0) override;
    /// The system menu's close is Cancel.
    void EvClose() override;

    // Controls by id.
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    /// Copies at most `size` − 1 characters of the text and a terminator; returns the count.
    int GetDlgItemText(int id, char* buffer, int size) const;
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    /// The state of control `id` while the window exists, or null.
    ControlState* Control(int id);
    const ControlState* Control(int id) const;
    /// Tells the window that control `id` changed.
    void ControlChanged(int id);
    /// Lets the user use control `id`, or greys it out; a click on a greyed button is not
    /// handled.
    void EnableControl(int id, bool enable);
    bool IsControlEnabled(int id) const;

    // From the window system: what the user did.
    /// The user edited the text of control `id`.
    void HandleControlText(int id, const std::string& text);
    /// The user clicked control `id`: check boxes toggle, radio buttons take the check from
    /// the others of their group, then the command goes to the response table.
    void HandleClicked(int id);
    /// The user chose line `index` of list box `id` (-1: none); `activated` when by a double
    /// click or Enter. Then EvListSelection.
    void HandleListSelection(int id, int index, bool activated);
    /// The chosen line of list box `id` changed; the default does nothing.
    virtual void EvListSelection(int id, bool activated);
    /// The user clicked picture control `id` at (x, y) of its picture (pixels; a click
    /// beside the picture is not reported). Then EvPictureClick.
    void HandlePictureClick(int id, int x, int y, bool right);
    /// A click on a picture control, at a pixel of its picture; the default does nothing.
    virtual void EvPictureClick(int id, int x, int y, bool right);

private:
    void LoadControls();

    std::string itsResourceName;
    const DialogResource* pItsTemplate;
    DialogResource itsShownTemplate;
    std::map<int, ControlState> itsControls;
    bool itsModal = false;
};
