#ifndef ORVIK_CLYRICSVIEW_H
#define ORVIK_CLYRICSVIEW_H

#include "protocol/cgetlyrichttpresponse.h"

#include <QList>
#include <QWidget>

namespace Orvik {

// The lines of a timed lyric from the current one down: the current line at the top in white
// bold type, the following lines below it in grey, as many as fit. It paints no background of
// its own, so its parent's shows through.
class CLyricsView : public QWidget
{
public:
    explicit CLyricsView(QWidget* parent = nullptr);

    void setLines(const QList<CGetLyricHttpResponse::Item>& lines);
    void clear();
    // The current line becomes the last one whose timing is at or before position (ms); before
    // the first line's timing it is the first line.
    void setPosition(int position);

    // -1 when there is none.
    int currentLine() const { return m_currentLine; }
    int lineCount() const { return m_lines.size(); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void changed();
    int lineAt(int position) const;

    QList<CGetLyricHttpResponse::Item> m_lines;
    int m_currentLine = -1;
};

} // namespace Orvik

#endif
