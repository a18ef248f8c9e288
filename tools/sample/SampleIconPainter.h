#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace moorvane::sample {

// The sample applications' icons: a rounded square in the application's colour with its
// initial, drawn rather than shipped so that the repository holds no images.
class SampleIconPainter {
public:
    static constexpr int side = 256;

    static QImage paint(const QString &name, const QColor &color);
};

} // namespace moorvane::sample
