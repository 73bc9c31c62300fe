// The vorbis decoder, compiled once for every platform. Its public names are renamed so that a
// static link beside another copy of the same decoder (the web build's mixer) does not clash.
#include "engine/audio/StbVorbis.h"

#include <climits>
#include <cstdlib>

// These must stand before the include: the header then declares and defines the decoder under the
// new names, and the call in DecodeVorbis is rewritten to match. A public function without a line
// here keeps its plain name and can clash at link time.
#define stb_vorbis_close pd_stb_vorbis_close
#define stb_vorbis_decode_filename pd_stb_vorbis_decode_filename
#define stb_vorbis_decode_frame_pushdata pd_stb_vorbis_decode_frame_pushdata
#define stb_vorbis_decode_memory pd_stb_vorbis_decode_memory
#define stb_vorbis_flush_pushdata pd_stb_vorbis_flush_pushdata
#define stb_vorbis_get_comment pd_stb_vorbis_get_comment
#define stb_vorbis_get_error pd_stb_vorbis_get_error
#define stb_vorbis_get_file_offset pd_stb_vorbis_get_file_offset
#define stb_vorbis_get_frame_float pd_stb_vorbis_get_frame_float
#define stb_vorbis_get_frame_short_interleaved pd_stb_vorbis_get_frame_short_interleaved
#define stb_vorbis_get_info pd_stb_vorbis_get_info
#define stb_vorbis_get_sample_offset pd_stb_vorbis_get_sample_offset
#define stb_vorbis_get_samples_float pd_stb_vorbis_get_samples_float
#define stb_vorbis_get_samples_float_interleaved pd_stb_vorbis_get_samples_float_interleaved
#define stb_vorbis_get_samples_short pd_stb_vorbis_get_samples_short
#define stb_vorbis_get_samples_short_interleaved pd_stb_vorbis_get_samples_short_interleaved
#define stb_vorbis_open_file pd_stb_vorbis_open_file
#define stb_vorbis_open_file_section pd_stb_vorbis_open_file_section
#define stb_vorbis_open_filename pd_stb_vorbis_open_filename
#define stb_vorbis_open_memory pd_stb_vorbis_open_memory
#define stb_vorbis_open_pushdata pd_stb_vorbis_open_pushdata
#define stb_vorbis_seek pd_stb_vorbis_seek
#define stb_vorbis_seek_frame pd_stb_vorbis_seek_frame
#define stb_vorbis_seek_start pd_stb_vorbis_seek_start
#define stb_vorbis_stream_length_in_samples pd_stb_vorbis_stream_length_in_samples
#define stb_vorbis_stream_length_in_seconds pd_stb_vorbis_stream_length_in_seconds
#define stb_vorbis_get_frame_short pd_stb_vorbis_get_frame_short
#include <stb_vorbis.h>

namespace engine {

// On false, samples is left as it was, but channels and sampleRate may already have been written.
bool DecodeVorbis(std::span<const uint8_t> bytes, int& channels, int& sampleRate, std::vector<int16_t>& samples) {
    // The decoder takes its length as an int, so a larger size would not survive the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    short* output = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &output);
    // A negative count is the decoder's failure code; output may still be null then, which free
    // accepts. Zero frames with a buffer pass and give an empty list.
    if (frames < 0 || !output || channels <= 0 || sampleRate <= 0) {
        std::free(output);
        return false;
    }
    // frames counts samples per channel: 3 stereo frames are 6 values. Widening first keeps the
    // product out of int.
    samples.assign(output, output + static_cast<size_t>(frames) * channels);
    std::free(output);
    return true;
}

}  // namespace engine
