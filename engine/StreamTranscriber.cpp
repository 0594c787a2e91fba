#include "engine/StreamTranscriber.h"

#include "engine/Engine.h"

namespace veldrask {

StreamTranscriber::StreamTranscriber(const Settings& settings, TextEncoding encoding,
                                     std::size_t longestStretch)
    : settings_(settings), decoder_(encoding), resetPoints_(settings),
      longestStretch_(longestStretch) {}

bool StreamTranscriber::Add(std::string_view bytes, std::string& codes) {
    if (!failure_.empty())
        return false;
    if (!decoder_.Decode(bytes, text_)) {
        failure_ = decoder_.Failure();
        return false;
    }
    if (const std::size_t end = resetPoints_.Last(text_, searched_); end != 0)
        TranscribeUpTo(end, codes);
    searched_ = text_.size();
    if (text_.size() > longestStretch_) {
        failure_ = "more than " + std::to_string(longestStretch_ >> 20) +
                   " MiB without a line break or space to cut the text at";
        return false;
    }
    return true;
}

bool StreamTranscriber::Finish(std::string& codes) {
    if (!failure_.empty())
        return false;
    if (!decoder_.Finish(text_)) {
        failure_ = decoder_.Failure();
        return false;
    }
    TranscribeUpTo(text_.size(), codes);
    return true;
}

void StreamTranscriber::TranscribeUpTo(std::size_t end, std::string& codes) {
    const std::string_view piece(text_.data(), end);
    if (settings_.QuenyaMode != 0)
        TranscribeQuenya(piece, settings_, codes);
    else
        TranscribeBeleriand(piece, settings_, codes);
    text_.erase(0, end);
}

} // namespace veldrask
