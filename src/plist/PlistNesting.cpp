#include "plist/PlistNesting.h"

#include <QByteArrayView>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>
#include <vector>

namespace moorvane {

namespace {

// The fixed layout of a binary list's end: the sizes of offsets and object references, the
// object count, the top object and where the offset table starts, all big-endian.
constexpr qsizetype trailerSize = 32;
const QByteArrayView binaryMagic("bplist00");

// Marker nibbles of the container objects (array, set, dictionary) and of an integer.
constexpr unsigned arrayType = 0xA;
constexpr unsigned setType = 0xC;
constexpr unsigned dictionaryType = 0xD;
constexpr unsigned integerType = 0x1;

quint64 bigEndian(const uchar *at, quint64 size) {
    quint64 value = 0;
    for (quint64 i = 0; i < size; ++i) {
        value = (value << 8) | at[i];
    }
    return value;
}

// The parts of a binary list a walk over its containers needs. Nothing here is trusted: every
// position is checked against the bytes before it is read.
class BinaryList {
public:
    // The references a container holds: `count` of them from `first`.
    struct References {
        quint64 first = 0;
        quint64 count = 0;
    };

    static std::optional<BinaryList> of(const QByteArray &bytes) {
        if (bytes.size() < binaryMagic.size() + trailerSize) {
            return std::nullopt;
        }
        BinaryList list;
        list.m_data = reinterpret_cast<const uchar *>(bytes.constData());
        list.m_size = quint64(bytes.size());
        const uchar *trailer = list.m_data + list.m_size - trailerSize;
        list.m_offsetSize = trailer[6];
        list.m_referenceSize = trailer[7];
        list.m_objects = bigEndian(trailer + 8, 8);
        list.m_top = bigEndian(trailer + 16, 8);
        list.m_table = bigEndian(trailer + 24, 8);
        const quint64 end = list.m_size - trailerSize;
        const bool sane = list.m_offsetSize >= 1 && list.m_offsetSize <= 8 &&
                          list.m_referenceSize >= 1 && list.m_referenceSize <= 8 &&
                          list.m_table <= end && list.m_objects <= (end - list.m_table) &&
                          list.m_objects * list.m_offsetSize <= end - list.m_table;
        if (!sane) {
            return std::nullopt;
        }
        return list;
    }

    quint64 objects() const { return m_objects; }
    quint64 top() const { return m_top; }

    // Absent for anything but a readable container.
    std::optional<References> containerAt(quint64 index) const {
        const quint64 offset = bigEndian(m_data + m_table + index * m_offsetSize, m_offsetSize);
        if (offset >= m_size - trailerSize) {
            return std::nullopt;
        }
        const unsigned marker = m_data[offset];
        const unsigned type = marker >> 4;
        if (type != arrayType && type != setType && type != dictionaryType) {
            return std::nullopt;
        }
        quint64 count = marker & 0xF;
        quint64 first = offset + 1;
        if (count == 0xF) {
            // The count follows as an integer object of 1, 2, 4 or 8 bytes.
            if (first >= m_size || (m_data[first] >> 4) != integerType) {
                return std::nullopt;
            }
            const quint64 width = quint64(1) << (m_data[first] & 0xF);
            if (width > 8 || first + 1 + width > m_size) {
                return std::nullopt;
            }
            count = bigEndian(m_data + first + 1, width);
            first += 1 + width;
        }
        // A dictionary holds its keys' references, then its values'.
        const quint64 limit = (m_size - first) / m_referenceSize;
        if (count > limit || (type == dictionaryType && count > limit / 2)) {
            return std::nullopt;
        }
        return References{first, type == dictionaryType ? count * 2 : count};
    }

    quint64 referenceAt(quint64 position) const {
        return bigEndian(m_data + position, m_referenceSize);
    }
    quint64 referenceSize() const { return m_referenceSize; }

private:
    const uchar *m_data = nullptr;
    quint64 m_size = 0;
    quint64 m_offsetSize = 0;
    quint64 m_referenceSize = 0;
    quint64 m_objects = 0;
    quint64 m_top = 0;
    quint64 m_table = 0;
};

// What each object expands to in the tree libplist builds: the longest chain of containers
// from it, and how many nodes it becomes, each reference to a shared object being read again.
struct Reach {
    quint16 height = 0;
    // Kept small: there is one of these for every object in the file.
    quint32 nodes = 1;
};

// Walks the containers from the top object with a stack of its own, remembering what each
// object reaches, so that shared objects are walked once and the cost stays linear in the file.
bool binaryWithinLimits(const BinaryList &list, int depthLimit, quint64 nodeLimit) {
    constexpr quint16 unvisited = 0xFFFF;
    constexpr quint16 onPath = 0xFFFE;
    if (list.top() >= list.objects()) {
        return true;
    }
    std::vector<Reach> reach(list.objects(), Reach{unvisited, 0});
    struct Frame {
        quint64 index;
        quint64 next;
        quint64 remaining;
        Reach reach;
    };
    std::vector<Frame> path;

    // Counts a finished child into the container being walked; false past either limit.
    const auto addToParent = [&](const Reach &child) {
        if (path.empty()) {
            return child.nodes <= nodeLimit;
        }
        Reach &parent = path.back().reach;
        parent.height = std::max(parent.height, quint16(child.height + 1));
        const quint64 nodes = quint64(parent.nodes) + child.nodes;
        if (nodes > nodeLimit || path.size() + child.height > quint64(depthLimit)) {
            return false;
        }
        parent.nodes = quint32(nodes);
        return true;
    };
    // Returns false when entering the object would pass a limit or close a loop.
    const auto enter = [&](quint64 index) {
        if (index >= list.objects()) {
            return addToParent(Reach{});
        }
        const Reach known = reach[index];
        if (known.height == onPath) {
            return false;
        }
        if (known.height != unvisited) {
            return addToParent(known);
        }
        const std::optional<BinaryList::References> container = list.containerAt(index);
        if (!container) {
            reach[index] = Reach{};
            return addToParent(Reach{});
        }
        if (path.size() + 1 > quint64(depthLimit)) {
            return false;
        }
        reach[index].height = onPath;
        path.push_back(Frame{index, container->first, container->count, Reach{1, 1}});
        return true;
    };

    if (!enter(list.top())) {
        return false;
    }
    while (!path.empty()) {
        Frame &frame = path.back();
        if (frame.remaining == 0) {
            const Frame done = frame;
            reach[done.index] = done.reach;
            path.pop_back();
            if (!addToParent(done.reach)) {
                return false;
            }
            continue;
        }
        const quint64 child = list.referenceAt(frame.next);
        frame.next += list.referenceSize();
        --frame.remaining;
        if (!enter(child)) {
            return false;
        }
    }
    return true;
}

bool isContainer(QStringView name) {
    return name == QLatin1String("array") || name == QLatin1String("dict");
}

bool xmlWithinLimit(const QByteArray &bytes, int limit) {
    // No chain can be longer than the number of containers opened, which real files keep far
    // below the limit; only beyond it is the XML read to measure the chain itself.
    const qsizetype opened = bytes.count(QByteArrayView("<array")) + bytes.count("<dict");
    if (opened <= limit) {
        return true;
    }
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (isContainer(reader.name()) && ++depth > limit) {
                return false;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (isContainer(reader.name())) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    // What libplist reads of XML that is not well-formed cannot be told here.
    return !reader.hasError();
}

} // namespace

bool PlistNesting::withinLimits(const QByteArray &bytes, int depthLimit) {
    if (!bytes.startsWith(binaryMagic)) {
        return xmlWithinLimit(bytes, depthLimit);
    }
    const std::optional<BinaryList> list = BinaryList::of(bytes);
    const quint64 nodeLimit =
        std::min<quint64>(quint64(bytes.size()) * nodesPerByte + 1, 0xFFFF'FFFFU);
    return !list || binaryWithinLimits(*list, depthLimit, nodeLimit);
}

} // namespace moorvane
