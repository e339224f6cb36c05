#ifndef ORVIK_CLYRICVIEWTEXTEDIT_H
#define ORVIK_CLYRICVIEWTEXTEDIT_H

#include "protocol/cgetlyrichttprequest.h"
#include "ui/cmdtextedit.h"

namespace Orvik {

// A song's whole lyric as read-only text, centred, in white italics, its lines without their
// timings. It fetches the lyric itself and shows the busy indicator meanwhile.
class CLyricViewTextEdit : public CMDTextEdit
{
    Q_OBJECT

public:
    explicit CLyricViewTextEdit(QWidget* parent = nullptr);

    // Clears the text and fetches this song's lyric, even when all the texts are empty.
    void load(const QString& artist, const QString& title, const QString& album,
              const QString& lang);

private slots:
    void requestStateChanged();

private:
    void showLyric(const QList<CGetLyricHttpResponse::Item>& lines);

    CGetLyricHttpRequest m_request;
};

} // namespace Orvik

#endif
