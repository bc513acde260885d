#include "gfx/raw_graph.h"

#include <agg_array.h>
#include <agg_math_stroke.h>
#include <agg_pixfmt_rgb.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <agg_vertex_sequence.h>

// Lines and rectangle outlines: the path is stroked to an outline of the pen's width (miter joins,
// butt caps, miter limit 4), rasterised with anti-aliasing and blended with the pen colour. The
// stroke is built from AGG's stroke maths directly, as its stroke generator is not header-only.

namespace {

// Moves each covered pixel towards the pen colour (not pre-multiplied) by coverage times alpha:
// c += (colour - c) * a >> 8 with a = (cover + 1) * alpha >> 8; the alpha byte, where there is one,
// becomes Ad + a - ((Ad * a + 255) >> 8). A fully covered opaque pixel is set outright by AGG.
template <class Order, bool HasAlpha>
struct PenBlender : agg::conv_rgba_pre<agg::rgba8, Order> {
    using color_type = agg::rgba8;
    using order_type = Order;
    using value_type = agg::int8u;
    using calc_type = agg::int32u;

    static void blend_pix(value_type* p, value_type r, value_type g, value_type b, value_type alpha,
                          agg::cover_type cover) {
        blend_pix(p, r, g, b, value_type(((unsigned(cover) + 1) * alpha) >> 8));
    }
    static void blend_pix(value_type* p, value_type r, value_type g, value_type b, value_type a) {
        auto toward = [a](value_type& c, value_type colour) {
            c = value_type(c + (((int(colour) - int(c)) * int(a)) >> 8));
        };
        toward(p[Order::R], r);
        toward(p[Order::G], g);
        toward(p[Order::B], b);
        if constexpr (HasAlpha)
            p[Order::A] = value_type(p[Order::A] + a - ((unsigned(p[Order::A]) * a + 255) >> 8));
    }
};

using PenPixels32 = agg::pixfmt_alpha_blend_rgba<PenBlender<agg::order_bgra, true>, agg::rendering_buffer>;
using PenPixels24 = agg::pixfmt_alpha_blend_rgb<PenBlender<agg::order_bgr, false>, agg::rendering_buffer, 3>;
using Points = agg::vertex_sequence<agg::vertex_dist, 6>;
using Outline = agg::pod_bvector<agg::point_d>;

void AddOutline(agg::rasterizer_scanline_aa<>& rasterizer, const Outline& outline) {
    for (unsigned i = 0; i < outline.size(); ++i) {
        if (i == 0)
            rasterizer.move_to_d(outline[i].x, outline[i].y);
        else
            rasterizer.line_to_d(outline[i].x, outline[i].y);
    }
    rasterizer.close_polygon();
}

// The outline of an open path is one contour (start cap, end cap); that of a closed path two, the
// outer and the inner, walked in opposite directions.
void Stroke(agg::rasterizer_scanline_aa<>& rasterizer, Points& points, bool closed, double width) {
    points.close(closed);
    const unsigned n = points.size();
    if (n < 2u + unsigned(closed))
        return;
    agg::math_stroke<Outline> stroker;
    stroker.width(width);
    // Each cap and join is computed into a piece of its own, which the outline then collects.
    Outline outline, piece;
    auto append = [&] {
        for (unsigned i = 0; i < piece.size(); ++i)
            outline.add(piece[i]);
    };
    auto cap = [&](unsigned at, unsigned toward, double length) {
        stroker.calc_cap(piece, points[at], points[toward], length);
        append();
    };
    auto join = [&](unsigned a, unsigned b, unsigned c, double length1, double length2) {
        stroker.calc_join(piece, points[a], points[b], points[c], length1, length2);
        append();
    };
    auto prev = [n](unsigned i) { return (i + n - 1) % n; };
    auto next = [n](unsigned i) { return (i + 1) % n; };
    if (!closed) {
        cap(0, 1, points[0].dist);
        for (unsigned i = 1; i + 1 < n; ++i)
            join(prev(i), i, next(i), points[prev(i)].dist, points[i].dist);
        cap(n - 1, n - 2, points[n - 2].dist);
        for (unsigned i = n - 2; i > 0; --i)
            join(next(i), i, prev(i), points[i].dist, points[prev(i)].dist);
        AddOutline(rasterizer, outline);
        return;
    }
    for (unsigned i = 0; i < n; ++i)
        join(prev(i), i, next(i), points[prev(i)].dist, points[i].dist);
    AddOutline(rasterizer, outline);
    outline.remove_all();
    for (unsigned i = n; i-- > 0;)
        join(next(i), i, prev(i), points[i].dist, points[prev(i)].dist);
    AddOutline(rasterizer, outline);
}

template <class PixFmt>
void Render(CRawBitmap& bitmap, agg::rasterizer_scanline_aa<>& rasterizer, const CRawPen& pen) {
    agg::rendering_buffer buffer(bitmap.bits, unsigned(bitmap.width), unsigned(bitmap.height), bitmap.stride);
    PixFmt pixels(buffer);
    agg::renderer_base<PixFmt> base(pixels);
    agg::scanline_u8 scanline;
    const agg::rgba8 colour(agg::int8u(pen.color), agg::int8u(pen.color >> 8), agg::int8u(pen.color >> 16),
                            agg::int8u(pen.alpha));
    agg::render_scanlines_aa_solid(rasterizer, scanline, base, colour);
}

void DrawPath(CRawBitmap& bitmap, const CRawPen& pen, const double (*xy)[2], int count, bool closed) {
    if (!bitmap.bits || (bitmap.bpp != 24 && bitmap.bpp != 32))
        return;
    Points points;
    for (int i = 0; i < count; ++i)
        points.add(agg::vertex_dist(xy[i][0], xy[i][1]));
    agg::rasterizer_scanline_aa<> rasterizer;
    rasterizer.clip_box(0, 0, bitmap.width, bitmap.height);
    Stroke(rasterizer, points, closed, pen.width);
    if (bitmap.bpp == 32)
        Render<PenPixels32>(bitmap, rasterizer, pen);
    else
        Render<PenPixels24>(bitmap, rasterizer, pen);
}

} // namespace

void CRawGraph::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double xy[][2] = {{double(x1), double(y1)}, {double(x2), double(y2)}};
    DrawPath(m_bitmap, m_pen, xy, 2, false);
}

void CRawGraph::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    const double x2 = double(x) + w, y2 = double(y) + h;
    const double xy[][2] = {
        {double(x), double(y)}, {x2, double(y)}, {x2, y2}, {double(x), y2}, {double(x), double(y)}};
    DrawPath(m_bitmap, m_pen, xy, 5, true);
}
