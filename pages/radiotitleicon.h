#ifndef ORVIK_RADIOTITLEICON_H
#define ORVIK_RADIOTITLEICON_H

#include <QPixmap>

namespace Orvik {

// The picture that stands for the title of the SHOUTcast directory's pages.
inline QPixmap radioTitleIcon()
{
    return QPixmap(QStringLiteral(":/res_app/img/lbl_shoutcast.png"));
}

} // namespace Orvik

#endif
