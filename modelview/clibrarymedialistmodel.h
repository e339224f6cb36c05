#ifndef ORVIK_CLIBRARYMEDIALISTMODEL_H
#define ORVIK_CLIBRARYMEDIALISTMODEL_H

#include "library/cmediastorage.h"
#include "modelview/cabstractlistmodel.h"

namespace Orvik {

// A list of media library records, read at once from the library database in the order of the
// query (empty names last). The rows show the names in title case; the records under
// Qt::UserRole keep them as stored.
template <class T>
class CLibraryMediaListModel : public CAbstractListModel<T>
{
public:
    CLibraryMediaListModel(bool displayText, QObject* parent)
        : CAbstractListModel<T>(displayText, parent)
    {
    }

protected:
    static constexpr int ALL_ROWS = -1;
    static constexpr int FIRST_ROW = 0;

    // retrieve(storage, records) appends the records to the list and returns false when the
    // library could not be read; the model then stays empty.
    template <class Retrieve>
    void load(Retrieve retrieve)
    {
        this->removeAllRows();
        QList<T> records;
        if (retrieve(*CMediaStorage::getInstance(), records))
            this->replaceRows(records);
    }
};

} // namespace Orvik

#endif
