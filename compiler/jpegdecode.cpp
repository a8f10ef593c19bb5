/*
 * Decides which JPEG bytes go into a device image by running libjpeg over the whole picture.
 * decodeJpeg installs a silent error manager whose error handler longjmps back into decodeInto and
 * whose warning handler counts warnings and keeps the first message text. A decoding only counts
 * as clean with no warning at all and neither progressive nor arithmetic coding.
 * jpegFrameForDisplay first tries the file as it is (marker check, then decoding), then rejects
 * oversized pictures, and otherwise stores Qt's re-encoding once it passes the same two checks.
 */
#include "compiler/jpegdecode.h"

#include "compiler/jpegcheck.h"
#include "theme/picturereader.h"

#include <QImageReader>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {
// libjpeg reports through these: an error leaves by longjmp, a warning is
// counted and its text kept; nothing is printed.
struct reporter
{
    // Must stay the first member: leave and note cast the jpeg_error_mgr pointer libjpeg hands
    // back into a reporter.
    jpeg_error_mgr base;
    std::jmp_buf exit;
    char first[JMSG_LENGTH_MAX];
};

void leave(j_common_ptr info)
{
    auto *own = reinterpret_cast<reporter *>(info->err);
    // A warning may already have filled first; only the earliest complaint is kept.
    if (own->first[0] == '\0')
        (*info->err->format_message)(info, own->first);
    std::longjmp(own->exit, 1);
}

void note(j_common_ptr info, int level)
{
    auto *own = reinterpret_cast<reporter *>(info->err);
    // Negative levels are warnings; zero and above are trace messages, which are ignored.
    if (level >= 0)
        return;   // trace messages
    if (info->err->num_warnings++ == 0 && own->first[0] == '\0')
        (*info->err->format_message)(info, own->first);
}

void silent(j_common_ptr) {}

// Kept apart from anything with a destructor: an error longjmps out of
// libjpeg back to the setjmp here.
bool decodeInto(jpeg_decompress_struct &info, reporter &errors, const QByteArray &jpeg, jpegDecoding &out)
{
    if (setjmp(errors.exit) != 0)
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    // With a size set before the limit check, decodeJpeg can still report the dimensions of a
    // picture it refused.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    out.size = QSize(int(info.image_width), int(info.image_height));
    out.components = info.num_components;
    if (!picturereader::isSizeAcceptable(out.size))
        return false;
    // Only the coded data matters here, not the finest pixels.
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * JDIMENSION(info.output_components), 1);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, row, 1);
    jpeg_finish_decompress(&info);
    // Returns true only after the last row is read with no warning raised.
    return errors.base.num_warnings == 0 && !info.progressive_mode && !info.arith_code;
}
}

jpegDecoding decodeJpeg(const QByteArray &jpeg)
{
    jpegDecoding out;
    jpeg_decompress_struct info = {};
    reporter errors = {};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leave;
    errors.base.emit_message = note;
    errors.base.output_message = silent;
    // Empty input is never handed to libjpeg; it ends up undecoded with an empty problem.
    out.decoded = !jpeg.isEmpty() && decodeInto(info, errors, jpeg, out);
    // Runs on every path, including after a longjmp out of decodeInto, so libjpeg's memory is
    // released.
    jpeg_destroy_decompress(&info);
    if (!out.decoded) {
        out.problem = QString::fromLocal8Bit(errors.first);
        if (out.problem.isEmpty() && out.size.isValid() && !picturereader::isSizeAcceptable(out.size))
            out.problem = QStringLiteral("%1 x %2 is beyond the picture limits")
                              .arg(out.size.width()).arg(out.size.height());
    }
    return out;
}

namespace {
bool takenByTheDisplay(const jpegDecoding &decoding)
{
    return decoding.decoded && (decoding.components == 1 || decoding.components == 3);
}
}

bool isDisplayableJpeg(const QByteArray &jpeg)
{
    return isBaselineJfif(jpeg) && takenByTheDisplay(decodeJpeg(jpeg));
}

jpegForDisplay jpegFrameForDisplay(const QByteArray &content, const QString &absolutePath)
{
    jpegForDisplay result;
    if (isBaselineJfif(content)) {
        const jpegDecoding decoding = decodeJpeg(content);
        if (takenByTheDisplay(decoding)) {
            result.outcome = jpegForDisplay::Stored;
            result.bytes = content;
            return result;
        }
        // A marker-valid picture that failed only because of its size is reported as TooLarge
        // instead of being re-encoded.
        if (decoding.size.isValid() && !picturereader::isSizeAcceptable(decoding.size)) {
            result.outcome = jpegForDisplay::TooLarge;
            return result;
        }
    }
    // Whatever the file is, its header may claim a size we would not decode.
    const QSize claimed = picturereader::claimedSize(absolutePath);
    if (claimed.isValid() && !picturereader::isSizeAcceptable(claimed)) {
        result.outcome = jpegForDisplay::TooLarge;
        return result;
    }
    result.bytes = baselineJpegOfPicture(absolutePath);
    // Qt writes what the display takes; checked all the same.
    if (result.bytes.isEmpty() || !isDisplayableJpeg(result.bytes)) {
        // Leaves the outcome as Unreadable and the bytes empty, so nothing half-made gets stored.
        result.bytes.clear();
        return result;
    }
    result.outcome = jpegForDisplay::Converted;
    return result;
}
