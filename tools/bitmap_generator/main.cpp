// Writes the program's cell bitmaps and its icon, always byte for byte the
// same, or checks a folder of them.
//
//   bitmap_generator OUTDIR          writes OUTDIR/bitmaps/bitmap_<id>.bmp and
//                                    OUTDIR/quorlenix_kavo.ico
//   bitmap_generator --check DIR     checks the files below DIR (the layout above)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_formats.h"
#include "palette.h"
#include "pictures.h"
#include "verify.h"

namespace {

using bitmap_generator::Bytes;

// One test after close covers a failed open, a short write and a failed flush, since the stream
// keeps its error state. Binary mode matters on Windows, where text mode would expand each 0x0A
// byte to two.
bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "bitmap_generator: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

int Generate(const std::filesystem::path& outDir) {
    namespace bg = bitmap_generator;
    std::error_code error;
    // Creates outDir as well if needed; a folder that already exists is no error, so the tool can
    // be run again over its own output.
    std::filesystem::create_directories(outDir / "bitmaps", error);
    if (error) {
        std::fprintf(stderr, "bitmap_generator: cannot create %s: %s\n", (outDir / "bitmaps").string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const bg::NamedPicture& picture : bg::AllCellPictures()) {
        const Bytes bytes = bg::EncodeCellBitmap(picture.pixels, bg::SharedColourTable());
        // Stops at the first failure; files written before it stay in place.
        if (!WriteFile(outDir / "bitmaps" / bg::CellBitmapFileName(picture.resourceId), bytes)) return 1;
    }
    if (!WriteFile(outDir / "quorlenix_kavo.ico", bg::EncodeIcon(bg::IconImages(), bg::IconColourTable()))) {
        return 1;
    }
    return 0;
}

// Prints the faults one per line, then their count, to stderr. An empty list is the only success,
// so the exit code is 0 or 1.
int Check(const std::string& folder) {
    const std::vector<std::string> faults = bitmap_generator::CheckResourceFolder(folder);
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (!faults.empty()) {
        std::fprintf(stderr, "bitmap_generator: %zu fault(s) in %s\n", faults.size(), folder.c_str());
        return 1;
    }
    std::printf("bitmap_generator: the bitmaps and the icon in %s are sound\n", folder.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A lone --check falls through to the usage text instead of becoming an output folder of that
    // name.
    if (argc == 2 && std::string(argv[1]) != "--check") return Generate(argv[1]);
    if (argc == 3 && std::string(argv[1]) == "--check") return Check(argv[2]);
    std::fprintf(stderr,
                 "usage: bitmap_generator OUTDIR\n"
                 "       bitmap_generator --check RESOURCES_DIR\n");
    // Keeps wrong usage apart from the 1 that Generate and Check return for failures.
    return 2;
}
