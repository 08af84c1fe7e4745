// Help pages are files beside the program that anyone may replace: any bytes must read without harm,
// and a page that cannot be read leaves nothing behind.
#include <rtf/rtf_reader.h>

#include <QByteArrayView>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QTextDocument document;
    const dovra::rtf::Status result =
        dovra::rtf::read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), document);
    if (!result.ok() && !document.isEmpty()) {
        std::abort();
    }
    return 0;
}
