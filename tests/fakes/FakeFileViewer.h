#pragma once

#include "platform/FileViewer.h"

#include <QStringList>

namespace moorvane::fakes {

// Remembers which paths were to be shown, in order.
class FakeFileViewer final : public platform::FileViewer {
public:
    void revealFile(const QString &path) override { m_revealed.append(path); }

    const QStringList &revealed() const { return m_revealed; }

private:
    QStringList m_revealed;
};

} // namespace moorvane::fakes
