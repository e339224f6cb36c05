#include "pages/clyricviewtextedit.h"

namespace Orvik {

CLyricViewTextEdit::CLyricViewTextEdit(QWidget* parent)
    : CMDTextEdit(parent)
{
    setReadOnly(true);
    connect(&m_request, &CHttpTransaction::stateChanged, this,
            &CLyricViewTextEdit::requestStateChanged);
    setFontItalic(true);
}

// A refused address would leave the request with the one it had before, and a start that fails
// ends nothing: in both cases no busy indicator is shown, as it would never go off.
void CLyricViewTextEdit::load(const QString& artist, const QString& title, const QString& album,
                              const QString& lang)
{
    m_request.cancel();
    clear();
    if (m_request.prepare(artist, title, album, lang))
        return;
    if (m_request.start() == CHttpTransaction::RESULT_OK)
        showProgress(true);
}

void CLyricViewTextEdit::requestStateChanged()
{
    switch (m_request.getState()) {
    case CHttpTransaction::STATE_DONE:
        if (m_request.getError() == CHttpTransaction::ERR_NOERROR && m_request.getResponse())
            showLyric(m_request.getResponse()->getItems());
        showProgress(false);
        break;
    case CHttpTransaction::STATE_CANCELLED:
        showProgress(false);
        break;
    default:
        break;
    }
}

// The lyric is plain text: a line that looks like markup is shown as written.
void CLyricViewTextEdit::showLyric(const QList<CGetLyricHttpResponse::Item>& lines)
{
    QStringList texts;
    for (const CGetLyricHttpResponse::Item& line : lines)
        texts << line.text;
    setVisible(false);
    setPlainText(texts.join(QLatin1Char('\n')));
    selectAll();
    setTextColor(Qt::white);
    setAlignment(Qt::AlignCenter);
    // Drops the selection and shows the top of the lyric.
    moveCursor(QTextCursor::Start);
    setVisible(true);
}

} // namespace Orvik
