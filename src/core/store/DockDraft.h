#pragma once

#include "core/model/DockProfile.h"
#include "core/store/StoreResult.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace moorvane {

class DockLibraryStore;

// The dock being edited: which dock of the library is selected, and its draft, which reaches
// the library only when it is saved. Every change to the draft, the selection, or what its
// status reads from the library (the saved docks, a running switch, what the dock shows) is
// announced by changed(), once per operation, after the whole draft is in place. Tile edits
// that are refused say why in the library's lastError(). Used from the main thread only.
class DockDraft : public QObject {
    Q_OBJECT

public:
    // Shows the active dock, or the first one.
    explicit DockDraft(DockLibraryStore &library, QObject *parent = nullptr);

    DockLibraryStore &library() const { return m_library; }

    // Published state.
    const QUuid &selectedProfileID() const { return m_selectedProfileID; }
    const QString &name() const { return m_name; }
    const ProfileColor &color() const { return m_color; }
    const QList<DockItem> &items() const { return m_items; }
    const QList<DockOtherItem> &others() const { return m_others; }
    const std::optional<DockAppearance> &appearance() const { return m_appearance; }
    bool quitOthers() const { return m_quitOthers; }

    // Derived state.
    // The selected dock as saved; the first dock when the selection names none; a placeholder
    // when the library has no docks.
    DockProfile selectedProfile() const;
    QString signature() const;
    bool isSelectedActive() const;
    bool isDirty() const;
    // Active, saved, and what the real Dock showed when it was last read.
    bool isSelectedCurrent() const;
    // The saved dock with the draft's contents, as saving or exporting it would write it.
    DockProfile profile() const;
    // "On Dock · 12 items" and the like, for the editor's status line.
    QString statusText() const;

    // Selection.
    // Shows another dock, saving the draft first when it has changes; refused while a switch
    // runs.
    void select(const QUuid &profileID);
    // Shows the dock a switch put on the dock, saving the draft's edits with their own dock
    // first.
    void showDock(const QUuid &profileID);

    // Fields.
    // An empty name becomes "Untitled Dock".
    void commitName();
    void rename(const QString &name);
    void setColor(const ProfileColor &color);
    void setQuitOthers(bool quitOthers);
    void setAppearance(const std::optional<DockAppearance> &appearance);
    void replaceItems(const QList<DockItem> &items);

    // Tiles.
    bool addApplication(const QString &path);
    void addSpacer();
    void addFolder(const QString &path);
    void addFile(const QString &path);
    // False only when the address is refused; a duplicate is refused with a message but
    // counts as handled.
    bool addLink(const QString &typed, const std::optional<QString> &label = std::nullopt);
    void removeItem(const QUuid &id);
    void removeOther(const QUuid &id);
    void moveItem(const QUuid &id, qsizetype toIndex);
    void moveOther(const QUuid &id, qsizetype toIndex);
    void updateItem(const QUuid &id, const std::function<void(DockItem &)> &change);
    void updateOther(const QUuid &id, const std::function<void(DockOtherItem &)> &change);
    // The tiles the real Dock shows now replace the draft's.
    void captureLiveDock();

    // Saving.
    StoreResult<> save();
    StoreResult<> saveIfDirty();
    // A new dock, shown next after the draft's edits are saved: of the given tiles, else a
    // copy of the draft's tiles and Dock settings.
    StoreResult<DockProfile>
    createDock(const std::optional<QString> &name = std::nullopt,
               const std::optional<QList<DockItem>> &items = std::nullopt,
               const std::optional<QList<DockOtherItem>> &others = std::nullopt);
    StoreResult<> deleteSelectedDock();
    // The draft as a dock file; the draft stays unsaved.
    StoreResult<> exportSelectedDock(const QString &path);

Q_SIGNALS:
    void changed();

private:
    // Assigns and tells whether the value changed.
    template <typename T> static bool assign(T &field, const T &value) {
        if (field == value) {
            return false;
        }
        field = value;
        return true;
    }

    // Announces when something changed.
    void announce(bool anything);
    // The saved dock into the fields and the selection; no announcement.
    bool load(const DockProfile &profile);
    bool loadFields(const DockProfile &profile);
    void loadAndAnnounce(const QUuid &profileID);
    void followAddedDock(const QUuid &profileID, bool keepEdits);
    void followLibrary();
    StoreResult<> commit();
    void setItems(const QList<DockItem> &items);
    void setOthers(const QList<DockOtherItem> &others);
    void addOther(const DockOtherItem &item);

    DockLibraryStore &m_library;
    QUuid m_selectedProfileID;
    // The dock whose record the draft was made from: the selected one, or the first dock when
    // the selection names none.
    QUuid m_loadedProfileID;
    QString m_name;
    ProfileColor m_color;
    QList<DockItem> m_items;
    QList<DockOtherItem> m_others;
    std::optional<DockAppearance> m_appearance;
    bool m_quitOthers = false;
};

} // namespace moorvane
