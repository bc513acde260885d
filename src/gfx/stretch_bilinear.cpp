/*
 * Stretches a bitmap with the AGG library's bilinear filter. StretchBlitBilinear checks the
 * bitmaps, fills the destination and picks the pixel format; Render rasterizes the destination
 * rectangle and fetches its colours from the source through a transform.
 */
#include "gfx/raw_blit.h"

#include <agg_image_accessors.h>
#include <agg_pixfmt_rgb.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_image_filter_rgb.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_span_interpolator_linear.h>
#include <agg_trans_bilinear.h>

#include <cmath>

namespace {

template <class PixFmt, template <class, class> class Filter>
bool Render(CRawBitmap* dst, const CRect& rect, const CRawBitmap* src, const RawRectF& s) {
    agg::rendering_buffer dstBuf(dst->bits, unsigned(dst->width), unsigned(dst->height), dst->stride);
    agg::rendering_buffer srcBuf(src->bits, unsigned(src->width), unsigned(src->height), src->stride);
    PixFmt dstPixels(dstBuf), srcPixels(srcBuf);
    agg::renderer_base<PixFmt> base(dstPixels);

    agg::rasterizer_scanline_aa<> rasterizer;
    // Must come before the path: AGG's clip_box resets the rasterizer and would discard points
    // already added. The outline needs no closing line, as AGG closes it itself.
    rasterizer.clip_box(0, 0, dst->width, dst->height);
    rasterizer.move_to_d(rect.left, rect.top);
    rasterizer.line_to_d(rect.right, rect.top);
    rasterizer.line_to_d(rect.right, rect.bottom);
    rasterizer.line_to_d(rect.left, rect.bottom);

    // Corners run clockwise from the top left, matching the path. Truncation snaps the source to
    // whole pixels, so 3.9 becomes 3.
    const double quad[8] = {std::trunc(s.left), std::trunc(s.top),   std::trunc(s.right),
                            std::trunc(s.top),  std::trunc(s.right), std::trunc(s.bottom),
                            std::trunc(s.left), std::trunc(s.bottom)};
    // Maps destination to source, since the filter asks for the source position of each
    // destination pixel.
    agg::trans_bilinear transform(rect.left, rect.top, rect.right, rect.bottom, quad);
    if (!transform.is_valid())
        return true;
    using Interpolator = agg::span_interpolator_linear<agg::trans_bilinear>;
    using Accessor = agg::image_accessor_clone<PixFmt>;
    Interpolator interpolator(transform);
    // Repeats the edge pixels outside the bitmap, so the filter's neighbours at the last column
    // and row are defined.
    Accessor accessor(srcPixels);
    Filter<Accessor, Interpolator> filter(accessor, interpolator);
    agg::span_allocator<typename PixFmt::color_type> spans;
    agg::scanline_u8 scanline;
    agg::render_scanlines_aa(rasterizer, scanline, base, spans, filter);
    return true;
}

} // namespace

bool StretchBlitBilinear(CRawBitmap* dst, const CRect& rect, const CRawBitmap* src, const RawRectF& srcRect) {
    if (!dst || !dst->bits || !src || !src->bits || src->bpp != dst->bpp ||
        (dst->bpp != 24 && dst->bpp != 32))
        return false;
    // The callers stretch into new images: transparent parts of the picture end up over white.
    FillRawBitmap(dst, 255, 255, 255, 255);
    // The _pre formats take colours as already multiplied by alpha, so blending adds them to the
    // white left showing. The fill covers all of dst, not just rect, and comes after the checks,
    // so a false result leaves dst untouched.
    if (dst->bpp == 32)
        return Render<agg::pixfmt_bgra32_pre, agg::span_image_filter_rgba_bilinear>(dst, rect, src, srcRect);
    return Render<agg::pixfmt_bgr24_pre, agg::span_image_filter_rgb_bilinear>(dst, rect, src, srcRect);
}
