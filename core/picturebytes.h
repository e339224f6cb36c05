#ifndef ORVIK_PICTUREBYTES_H
#define ORVIK_PICTUREBYTES_H

#include <QByteArray>

namespace Orvik {

// Fields of a picture's header, read from its bytes; the caller has made sure they are there.

inline quint32 littleEndianAt(const QByteArray& bytes, int offset, int count)
{
    quint32 value = 0;
    for (int byte = count - 1; byte >= 0; --byte)
        value = (value << 8) | quint8(bytes.at(offset + byte));
    return value;
}

inline bool hasTagAt(const QByteArray& bytes, int offset, const QByteArray& tag)
{
    return bytes.size() >= offset + tag.size()
           && QByteArray::fromRawData(bytes.constData() + offset, tag.size()) == tag;
}

// A RIFF file of the given form: the tag "RIFF", the length of the rest in 32 bits, then the form.
inline bool hasRiffForm(const QByteArray& bytes, const QByteArray& form)
{
    const int formOffset = 8;
    return bytes.startsWith("RIFF") && hasTagAt(bytes, formOffset, form);
}

} // namespace Orvik

#endif
