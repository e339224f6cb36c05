/*
 * Gathers one sort key per added row, appending each name's bytes to a shared buffer, and sorts
 * only when page() is called; keys compare by rank, then eight-byte prefix, then full bytes,
 * length and id.
 */
#include "library/clibrarylistorder.h"

#include "library/csqliterow.h"

#include <algorithm>
#include <cstring>

namespace Orvik {

namespace {

quint64 prefixOf(const char* pName, int size)
{
    quint64 prefix = 0;
    for (int byte = 0; byte < int(sizeof(prefix)); ++byte)
        prefix = prefix << 8 | (byte < size ? uchar(pName[byte]) : 0u);
    return prefix;
}

} // namespace

void CLibraryListOrder::add(const CSqliteRow& row, int nameColumn, int idColumn)
{
    const bool missing = row.isNull(nameColumn);
    int size = 0;
    const char* pName = row.utf8(nameColumn, &size);
    const NameRank rank = missing ? MISSING : size == 0 ? EMPTY : NAMED;
    const qint64 id = row.isInteger(idColumn) ? row.integer(idColumn) : 0;
    m_keys.push_back({prefixOf(pName, size), rank, size, m_names.size(), id, int(m_keys.size())});
    if (size > 0)
        m_names.append(pName, size_t(size));
}

bool CLibraryListOrder::precedes(const SortKey& a, const SortKey& b) const
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    // Equal prefixes are settled by the common length of both names; failing that, the shorter
    // name goes first.
    const int bytes = std::memcmp(m_names.data() + a.start, m_names.data() + b.start,
                                  size_t(std::min(a.size, b.size)));
    if (bytes != 0)
        return bytes < 0;
    if (a.size != b.size)
        return a.size < b.size;
    return a.id < b.id;
}

std::vector<int> CLibraryListOrder::page(int limit, int offset)
{
    std::sort(m_keys.begin(), m_keys.end(),
              [this](const SortKey& a, const SortKey& b) { return precedes(a, b); });
    // The offset is clamped to the key count: with 10 rows, offset 12 gives an empty page.
    const size_t begin = std::min(size_t(std::max(offset, 0)), m_keys.size());
    const size_t end = limit < 0 ? m_keys.size() : std::min(begin + size_t(limit), m_keys.size());
    std::vector<int> rows;
    rows.reserve(end - begin);
    for (size_t key = begin; key < end; ++key)
        rows.push_back(m_keys[key].row);
    return rows;
}

} // namespace Orvik
