#ifndef ORVIK_CLYRICVIEWPAGE_H
#define ORVIK_CLYRICVIEWPAGE_H

#include "pages/cpage.h"

namespace Orvik {

class CLyricViewTextEdit;

// The whole lyric of one song, opened from the lyrics search results.
class CLyricViewPage : public CPage
{
    Q_OBJECT

public:
    explicit CLyricViewPage(QWidget* parent = nullptr);

    QString title() const override;

    void load(const QString& artist, const QString& title, const QString& album,
              const QString& lang);

private:
    CLyricViewTextEdit* m_pTextEdit = nullptr;
};

} // namespace Orvik

#endif
