#ifndef ORVIK_CPAGE_H
#define ORVIK_CPAGE_H

#include <QMetaType>
#include <QPixmap>
#include <QWidget>

class QVBoxLayout;

namespace Orvik {

// A full-area screen of a tab. A page opens the next page with showPage(), leaves with
// closePage(), and announces changes of its title, back action and full-screen permission.
class CPage : public QWidget
{
    Q_OBJECT

public:
    // Carries a page (not owned) inside a QVariant, for example on the URL bus.
    class CPageReference
    {
    public:
        CPageReference() = default;
        CPageReference(CPage* pPage) : m_pPage(pPage) {}
        CPageReference(const CPageReference& other) = default;
        CPageReference& operator=(const CPageReference& other) = default;
        virtual ~CPageReference() = default;

        CPage* page() const { return m_pPage; }

    private:
        CPage* m_pPage = nullptr;
    };

    explicit CPage(QWidget* parent = nullptr);

    virtual QString title() const = 0;
    virtual QPixmap titleIcon() const;
    virtual bool hasBackAction() const;
    virtual bool isPopup() const;
    virtual void onBackAction();
    virtual bool isFullScreenAllowed() const;

signals:
    void closePage(bool deletePage);
    void showPage(Orvik::CPage* page);
    void updateTitle(Orvik::CPage* page);
    void updateBackAction(Orvik::CPage* page);
    void updateFullScreenAction(Orvik::CPage* page);

protected:
    QVBoxLayout* pageLayout() const;
};

} // namespace Orvik

Q_DECLARE_METATYPE(Orvik::CPage::CPageReference)

#endif
