// The encoder backend's answer to ReadAnimationText: the text a GIF's application extension
// or a WebP's XMP packet carries, read without decoding a picture.

#include "platform/AnimationWriter.h"
#include "platform/PictureTextReader.h"
#include "platform/anim/GifAnimationWriter.h"
#include "platform/anim/WebpAnimationWriter.h"

#include <gif_lib.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// The GIF bytes and how far giflib has read them. `at` never passes the end, because ReadBytes
// advances it by no more than what is left.
struct Source
{
    std::string_view bytes;
    std::size_t at = 0;
};

// Near the end it copies what is left: with 3 bytes remaining and 10 asked for, it returns 3.
// giflib takes the short count as a read error, so a truncated file ends up reported as damaged.
int ReadBytes(GifFileType* gif, GifByteType* out, int n)
{
    auto* source = static_cast<Source*>(gif->UserData);
    const std::size_t k = std::min<std::size_t>(std::size_t(n), source->bytes.size() - source->at);
    std::memcpy(out, source->bytes.data() + source->at, k);
    source->at += k;
    return int(k);
}

/// giflib's words for `error`; it has none for some codes.
std::string GifReason(int error)
{
    const char* text = GifErrorString(error);
    return text ? text : "error " + std::to_string(error);
}

bool IsGif(std::string_view bytes)
{
    return bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a";
}

bool IsWebp(std::string_view bytes)
{
    // The length is tested first because substr(8, 4) throws on a view shorter than 8 bytes. Bytes
    // 4 to 7 hold the RIFF size and are not compared.
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP";
}

// Walks the records up to the terminator, so damage after the text still fails the read. `text` is
// set on success only, and the last matching extension wins.
bool GifText(std::string_view bytes, std::string& text, std::string& whyNot)
{
    Source source{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadBytes, &error);
    if (!gif)
    {
        whyNot = std::string("the GIF picture is damaged: ") + GifReason(error);
        return false;
    }
    bool found = false;
    bool damaged = false;
    std::string collected;
    std::string last; ///< the text of the last extension of ours read whole
    for (GifRecordType record = UNDEFINED_RECORD_TYPE; !damaged && record != TERMINATE_RECORD_TYPE;)
    {
        if (DGifGetRecordType(gif, &record) != GIF_OK)
        {
            damaged = true;
            break;
        }
        if (record == IMAGE_DESC_RECORD_TYPE)
        {
            // Passed over without decoding: the compressed blocks are only skipped.
            int codeSize = 0;
            GifByteType* block = nullptr;
            if (DGifGetImageDesc(gif) != GIF_OK || DGifGetCode(gif, &codeSize, &block) != GIF_OK)
                damaged = true;
            // A null block marks the end of the image data. The blocks must be used up before the
            // next record type can be read.
            while (!damaged && block)
                if (DGifGetCodeNext(gif, &block) != GIF_OK)
                    damaged = true;
        }
        else if (record == EXTENSION_RECORD_TYPE)
        {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
            {
                damaged = true;
                break;
            }
            // block[0] is the length of the block and the bytes follow it; an extension without
            // data gives a null block.
            const bool ours = code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11 &&
                              std::memcmp(block + 1, GifAnimationWriter::kTextApplication, 11) == 0;
            if (ours)
                collected.clear();
            // The block with the application's name is already read, so the pieces joined here are
            // the text alone.
            while (!damaged)
            {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    damaged = true;
                else if (!block)
                    break;
                else if (ours)
                    collected.append(reinterpret_cast<const char*>(block + 1), block[0]);
            }
            if (ours && !damaged)
            {
                last = collected;
                found = true;
            }
        }
    }
    // The reason is taken before DGifCloseFile, which frees `gif`.
    if (damaged)
        whyNot = std::string("the GIF picture is damaged: ") + GifReason(gif->Error);
    DGifCloseFile(gif, &error);
    if (damaged)
        return false;
    if (!found)
    {
        whyNot = "the GIF picture carries no code";
        return false;
    }
    text = std::move(last);
    return true;
}

bool WebpText(std::string_view bytes, std::string& text, std::string& whyNot)
{
    const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    // The 0 asks for no copy: the mux refers to `bytes` while it lives.
    WebPMux* mux = WebPMuxCreate(&data, 0);
    if (!mux)
    {
        whyNot = "the WebP picture is damaged";
        return false;
    }
    WebPData chunk;
    // The chunk's bytes are borrowed, so they are copied into `xmp` before the mux is deleted.
    const bool has = WebPMuxGetChunk(mux, "XMP ", &chunk) == WEBP_MUX_OK;
    const std::string xmp =
        has ? std::string(reinterpret_cast<const char*>(chunk.bytes), chunk.size) : std::string();
    WebPMuxDelete(mux);
    if (!has || !WebpAnimationWriter::TextOfXmp(xmp, text))
    {
        whyNot = "the WebP picture carries no code";
        return false;
    }
    return true;
}
} // namespace

bool IsAnimationFile(std::string_view bytes)
{
    return PictureTextReader::LooksLikeAnimation(bytes);
}

// The leading bytes choose the reader; no file name is involved.
bool ReadAnimationText(std::string_view bytes, std::string& text, std::string& whyNot)
{
    if (IsGif(bytes))
        return GifText(bytes, text, whyNot);
    if (IsWebp(bytes))
        return WebpText(bytes, text, whyNot);
    whyNot = "the file is neither a GIF nor a WebP picture";
    return false;
}
