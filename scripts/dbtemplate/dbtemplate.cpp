// Builds the empty media library template from its schema at build time:
//   dbtemplate SCHEMA.sql OUTPUT_DIR
// writes OUTPUT_DIR/res_library/db/medialibrary.sqlite and OUTPUT_DIR/res_library.qrc, the
// resource list that rcc compiles (zlib-compressed) into the res_library bundle.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The program unpacks the template and trusts only a file of exactly this size.
const long PAGE_SIZE = 1024;
// 13 pages of 1024 bytes make the 13312 bytes main accepts, so a schema that needs more or fewer
// pages needs this count changed with it.
const long PAGE_COUNT = 13;

// Prints the text and returns false, so a caller can report and fail in one return statement or
// after an ||.
bool fail(const std::string& text)
{
    std::fprintf(stderr, "dbtemplate: %s\n", text.c_str());
    return false;
}

bool readFile(const std::filesystem::path& path, std::string* pText)
{
    std::ifstream in(path);
    if (!in)
        return fail("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    *pText = text.str();
    return true;
}

// sqlite3_exec runs every statement of the string in turn, so the whole schema file goes through
// one call; the error text it allocates is copied and then freed here.
bool exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    return fail(message);
}

bool buildDatabase(const std::filesystem::path& path, const std::string& schema)
{
    // A leftover file would keep its old page size, since SQLite applies page_size only to a
    // database that has no content yet.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open(path.string().c_str(), &db) == SQLITE_OK;
    const bool built = opened && exec(db, "PRAGMA page_size=" + std::to_string(PAGE_SIZE) + ";") &&
                       exec(db, "PRAGMA encoding='UTF-8';") && exec(db, schema);
    // Closed even when opening failed, because SQLite can return a handle on failure, and closing
    // a null handle does nothing.
    sqlite3_close(db);
    if (!opened)
        return fail("cannot create " + path.string());
    return built;
}

bool writeQrc(const std::filesystem::path& path)
{
    std::ofstream out(path);
    out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n"
           "<qresource prefix=\"/res_library\">\n"
           "  <file alias=\"db/medialibrary.sqlite\" "
           "compression-algorithm=\"zlib\">res_library/db/medialibrary.sqlite</file>\n"
           "</qresource>\n"
           "</RCC>\n";
    // Checked after all the text is written, so a failed write anywhere shows up here.
    return out.good() || fail("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: dbtemplate SCHEMA.sql OUTPUT_DIR\n");
        // A wrong command line exits with 2; every other failure exits with 1.
        return 2;
    }
    const std::filesystem::path outputDir(argv[2]);
    const std::filesystem::path database = outputDir / "res_library" / "db" / "medialibrary.sqlite";
    // SQLite does not create missing folders, so the path is made first.
    std::filesystem::create_directories(database.parent_path());

    std::string schema;
    if (!readFile(argv[1], &schema) || !buildDatabase(database, schema))
        return 1;
    const auto size = std::filesystem::file_size(database);
    // Fails the build instead of writing a resource list for a template of another size.
    if (size != std::uintmax_t(PAGE_SIZE * PAGE_COUNT)) {
        fail("the template has " + std::to_string(size) + " bytes, not " +
             std::to_string(PAGE_SIZE * PAGE_COUNT));
        return 1;
    }
    return writeQrc(outputDir / "res_library.qrc") ? 0 : 1;
}
