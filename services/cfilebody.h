#ifndef ORVIK_CFILEBODY_H
#define ORVIK_CFILEBODY_H

#include <cstddef>
#include <string>

namespace Orvik {

// A file that an answer carries: kept open while the answer is sent and read a piece at a time
// where the connection asks, so that only the bytes sent are read and no more than a piece is
// held in memory, whatever the file's size.
class CFileBody
{
public:
    // Opens a regular file for reading; isOpen() is false when that fails.
    explicit CFileBody(const std::string& path);
    ~CFileBody();
    CFileBody(const CFileBody&) = delete;
    CFileBody& operator=(const CFileBody&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    // The size when the file was opened.
    size_t size() const { return m_size; }
    // The bytes from the offset on into *pOut; false when the file no longer holds them all.
    bool read(size_t offset, size_t bytes, std::string* pOut) const;

private:
    int m_descriptor = -1;
    size_t m_size = 0;
};

} // namespace Orvik

#endif
