#ifndef ORVIK_CLIBRARYLISTORDER_H
#define ORVIK_CLIBRARYLISTORDER_H

#include <QtGlobal>

#include <string>
#include <vector>

namespace Orvik {

class CSqliteRow;

// The order of a library list, worked out here from the rows as a statement hands them out:
// SQLite's own sort of whole joined rows took most of the time a long list took to open.
// It is the order SQL's "order by (name is null or name = ''), name, id" gives: rows with a
// name first, then those whose name is missing, then those whose name is empty; names in
// SQLite's BINARY order, that of the bytes of their UTF-8 text (a name before a longer one that
// begins with it); rows of equal names by id, as the tables list them.
class CLibraryListOrder
{
public:
    // Takes the name and the id of the statement's next row.
    void add(const CSqliteRow& row, int nameColumn, int idColumn);
    // The rows, numbered from 0 in the order they were added, in list order and cut to the page
    // that SQL's LIMIT and OFFSET keep: a negative limit keeps every row, a negative offset
    // counts as 0.
    std::vector<int> page(int limit, int offset);

private:
    enum NameRank { NAMED, MISSING, EMPTY };
    struct SortKey
    {
        // The name's first eight bytes as one number, zeros after a shorter name: it orders most
        // pairs of rows without reading their names.
        quint64 prefix;
        NameRank rank;
        int size;
        size_t start;
        qint64 id;
        int row;
    };

    bool precedes(const SortKey& a, const SortKey& b) const;

    std::vector<SortKey> m_keys;
    // The names' UTF-8 bytes, one after the other.
    std::string m_names;
};

} // namespace Orvik

#endif
