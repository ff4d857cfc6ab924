// Draws the application's bundled images so that they can be redone at will:
//   make_assets <assets folder>
// writes images/shop.jpg, images/shop-light.jpg, images/logo.png, images/light_logo.png,
// images/icon.png, images/icon_white.png, and the desktop icons icons/tavrin-48.png,
// icons/tavrin-128.png, icons/tavrin-256.png and icons/tavrin.svg under the given folder. The
// wordmark uses the bundled Montserrat from <assets folder>/fonts. Everything is seeded, so a rerun
// gives the same pictures.

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The brand colour of the logo, the icon's gradient and the card terminal's screen; the darker one
// ends the icon's gradient.
const QColor kTeal(0x0A, 0xB3, 0x9C);
const QColor kTealDark(0x07, 0x8C, 0x7A);

// ---------------------------------------------------------------------------------------
// Shop interior: a small room in one-point perspective, drawn plane by plane.

struct Vec3 {
    // Metres measured from the eye: x to the right, y up, z away into the picture.
    double x, y, z;
};
Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}

// Perspective projection onto a 1920x1080 picture: f is the number of pixels per metre at a depth
// of one metre, and (cx, cy) is the vanishing point. Screen y grows downwards, hence the minus.
// The floor's far right corner (3.2, -1.6, 9) lands at x = 960 + 880 * 3.2 / 9 = 1272.9 and y =
// 470 + 880 * 1.6 / 9 = 626.4. Depth z must be above zero.
struct Camera {
    double f = 880, cx = 960, cy = 470;
    QPointF operator()(Vec3 p) const { return {cx + f * p.x / p.z, cy - f * p.y / p.z}; }
};

// Maps the local rectangle (0,0)-(w,h) of a plane onto its projection, so that flat art
// (shelves, labels, gradients) can be drawn in metres and lands in correct perspective.
// Local y runs along `down`.
QTransform planeTransform(const Camera& cam, Vec3 origin, Vec3 right, Vec3 down, double w,
                          double h) {
    // Both quads list their corners in the same order, starting at the origin and going along
    // `right` first; a different order in one of them would mirror or twist the art.
    QPolygonF local{QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)};
    QPolygonF screen{cam(origin), cam(origin + right * w), cam(origin + right * w + down * h),
                     cam(origin + down * h)};
    QTransform t;
    // The projected quad needs an area. A plane that passes through the eye would collapse to a
    // line and have no such mapping.
    QTransform::quadToQuad(local, screen, t);
    return t;
}

// The colours and strengths that tell the two shop pictures apart; the geometry is common to both.
// The numbers have no defaults, so a function that builds a palette has to set each of them.
// ShopPainter uses the part up to the counter's colours, and shop() applies the rest to the
// finished scene.
struct Palette {
    QColor ceiling, beam, wallBack, wallSide, floorA, floorB, shelf, shelfEdge;
    // Must not be empty: good() and counter() draw a random index below its size.
    std::vector<QColor> goods;
    QColor lampShade, lampRim, bulb, glow, haze;
    double hazeAmount, glowStrength;
    QColor counterFront, counterTop;
    QColor wash;      // laid over the finished scene
    double washAlpha; // 0..1
    QColor vignette;
    double vignetteAlpha;
    QColor bokeh;
    double bokehAlpha;
    int blurRadius;
};

Palette darkPalette() {
    Palette p;
    p.ceiling = QColor(0x2a, 0x1b, 0x12);
    p.beam = QColor(0x1a, 0x10, 0x0a);
    p.wallBack = QColor(0x5a, 0x3a, 0x24);
    p.wallSide = QColor(0x4a, 0x2f, 0x1d);
    p.floorA = QColor(0x5e, 0x3b, 0x22);
    p.floorB = QColor(0x4c, 0x2f, 0x1b);
    p.shelf = QColor(0x6e, 0x46, 0x28);
    p.shelfEdge = QColor(0x8c, 0x5b, 0x34);
    p.goods = {QColor(0x9c, 0x3d, 0x2a), QColor(0xc9, 0x82, 0x2b), QColor(0xe0, 0xbd, 0x7a),
               QColor(0x56, 0x72, 0x3c), QColor(0x2f, 0x62, 0x66), QColor(0xb0, 0x62, 0x3e),
               QColor(0xec, 0xdc, 0xb4), QColor(0x74, 0x2f, 0x33), QColor(0xd8, 0x9a, 0x4a)};
    p.lampShade = QColor(0x22, 0x1a, 0x14);
    p.lampRim = QColor(0xc8, 0x96, 0x4c);
    p.bulb = QColor(0xff, 0xe6, 0xb8);
    p.glow = QColor(0xff, 0xb0, 0x55);
    p.haze = QColor(0x8a, 0x5a, 0x30);
    // The share of haze colour that surfaces at the back wall take on; nearer ones take less, see
    // atDepth().
    p.hazeAmount = 0.35;
    p.glowStrength = 1.0;
    p.counterFront = QColor(0x5a, 0x34, 0x1c);
    p.counterTop = QColor(0xb8, 0x8a, 0x58);
    p.wash = QColor(0x1a, 0x0e, 0x06);
    p.washAlpha = 0.25;
    p.vignette = QColor(0x0c, 0x06, 0x02);
    p.vignetteAlpha = 0.75;
    p.bokeh = QColor(0xff, 0xc0, 0x70);
    p.bokehAlpha = 0.22;
    p.blurRadius = 5;
    return p;
}

Palette lightPalette() {
    Palette p;
    p.ceiling = QColor(0xf4, 0xf0, 0xea);
    p.beam = QColor(0xe2, 0xd8, 0xca);
    p.wallBack = QColor(0xef, 0xe7, 0xdb);
    p.wallSide = QColor(0xe6, 0xdc, 0xcd);
    p.floorA = QColor(0xdc, 0xc5, 0xa2);
    p.floorB = QColor(0xd2, 0xb9, 0x94);
    p.shelf = QColor(0xfb, 0xf8, 0xf3);
    p.shelfEdge = QColor(0xff, 0xff, 0xff);
    p.goods = {QColor(0xe8, 0xc4, 0xb8), QColor(0xc4, 0xd9, 0xc0), QColor(0xf2, 0xdf, 0xb4),
               QColor(0xb8, 0xd4, 0xdb), QColor(0xdc, 0xc8, 0xe0), QColor(0xf5, 0xe6, 0xd3),
               QColor(0x9f, 0xd8, 0xcb), QColor(0xea, 0xb6, 0x8c), QColor(0xd7, 0xe3, 0xa8)};
    p.lampShade = QColor(0xd9, 0xc4, 0xa2);
    p.lampRim = QColor(0xc7, 0xab, 0x7e);
    p.bulb = QColor(0xff, 0xfb, 0xf0);
    p.glow = QColor(0xff, 0xe9, 0xc8);
    p.haze = QColor(0xf3, 0xec, 0xe1);
    p.hazeAmount = 0.3;
    // Multiplies the strength of the lamps' glows. The pool of light asked for at 0.45 on the back
    // wall is drawn here with an alpha of 0.45 * 0.35 = 0.1575, as pale surfaces soon turn plain
    // white under screen blending.
    p.glowStrength = 0.35;
    p.counterFront = QColor(0xe9, 0xdf, 0xd0);
    p.counterTop = QColor(0xfa, 0xf7, 0xf2);
    p.wash = QColor(0xff, 0xfd, 0xf9);
    p.washAlpha = 0.2;
    p.vignette = QColor(0xc9, 0xb9, 0xa3);
    p.vignetteAlpha = 0.28;
    p.bokeh = QColor(0xff, 0xff, 0xff);
    p.bokehAlpha = 0.30;
    p.blurRadius = 7;
    return p;
}

// Linear blend of all four channels, alpha included. Clamping t lets callers pass factors beyond
// the range without leaving valid colours.
QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor shade(const QColor& c, double factor) {
    return factor < 1 ? mix(c, Qt::black, 1 - factor) : mix(c, Qt::white, factor - 1);
}

// Room geometry, metres; the eye is at y = 0.
constexpr double kHalfWidth = 3.2, kFloor = -1.6, kCeiling = 1.9, kBack = 9.0, kNear = 0.35;
// The shelves' depth out from the side wall and the height of their top, which lies above the eye.
constexpr double kShelfDepth = 0.5, kShelfTop = 0.95;
// Heights of the side shelves' boards relative to the eye. They must ascend and stay below
// kShelfTop, because the room for stock on a board is the distance to the next one, or to
// kShelfTop for the last: 0.95 - 0.62 = 0.33.
const double kBoards[] = {-1.45, -0.92, -0.4, 0.12, 0.62};

// Paints the scene from back to front with no depth test, so what is drawn later covers what was
// drawn before. Flat parts are drawn in metres after onPlane() has set the transform; lights and
// lamps are projected by hand and drawn in pixels. One random generator serves the floor, the
// stock and the counter in turn, so an added, removed or reordered draw changes the look of what
// follows it.
class ShopPainter {
  public:
    // The fixed seed makes each run repeat the same choices.
    ShopPainter(QPainter& p, const Palette& pal) : p_(p), pal_(pal), rng_(20240607) {}

    void paint() {
        room();
        backShelves();
        sideShelves(-1);
        sideShelves(+1);
        stringLights(-1);
        stringLights(+1);
        // Farthest lamps first, so that nearer ones overlap them. These depths and the offsets of
        // 0.85 are written out again in room() for the pools of light on the floor, so change them
        // together.
        const double lampZ[] = {7.6, 5.8, 4.0};
        for (double z : lampZ) {
            lamp({-0.85, 0.75, z});
            lamp({0.85, 0.75, z});
        }
        counter();
    }

  private:
    // Blends in haze linearly with depth: none up to 1.5 m, the palette's full hazeAmount at the
    // back wall. With an amount of 0.35, a surface at z = 5.25 is halfway and takes 0.175.
    QColor atDepth(const QColor& c, double z) const {
        return mix(c, pal_.haze, pal_.hazeAmount * std::clamp((z - 1.5) / (kBack - 1.5), 0.0, 1.0));
    }

    void onPlane(Vec3 origin, Vec3 right, Vec3 down, double w, double h) {
        // Replaces the former transform, so planes do not add up. The width and height only choose
        // the corners from which the mapping is worked out; nothing is clipped to them.
        p_.setTransform(planeTransform(cam_, origin, right, down, w, h));
    }

    void room() {
        // Ceiling: planks running away from the eye, crossed by beams.
        onPlane({-kHalfWidth, kCeiling, kNear}, {1, 0, 0}, {0, 0, 1}, 2 * kHalfWidth,
                kBack - kNear);
        // Local y is zero at the edge near the eye, so the first stop is the near end and the
        // second the back wall.
        QLinearGradient cg(0, 0, 0, kBack - kNear);
        cg.setColorAt(0, shade(pal_.ceiling, 0.7));
        cg.setColorAt(1, atDepth(pal_.ceiling, kBack));
        p_.fillRect(QRectF(0, 0, 2 * kHalfWidth, kBack - kNear), cg);
        // Pen widths are in metres here and go through the perspective as well, so the joints get
        // thinner with distance.
        p_.setPen(QPen(shade(pal_.beam, 1.0), 0.02));
        for (double x = 0.2; x < 2 * kHalfWidth; x += 0.2)
            p_.drawLine(QPointF(x, 0), QPointF(x, kBack));
        // Five beams, at z = 1.2, 2.8, 4.4, 6.0 and 7.6. Subtracting kNear turns a depth into the
        // plane's local y, which starts at kNear.
        for (double z = 1.2; z < kBack - 0.3; z += 1.6)
            p_.fillRect(QRectF(0, z - kNear, 2 * kHalfWidth, 0.22), atDepth(pal_.beam, z));

        // Floor: long boards with staggered joints.
        onPlane({-kHalfWidth, kFloor, kBack}, {1, 0, 0}, {0, 0, -1}, 2 * kHalfWidth, kBack - kNear);
        // The floor's plane starts at the back wall and runs towards the eye, the other way round
        // from the ceiling, so its first stop is the far end.
        QLinearGradient fg(0, 0, 0, kBack - kNear);
        fg.setColorAt(0, atDepth(pal_.floorA, kBack));
        fg.setColorAt(1, shade(pal_.floorB, 0.8));
        p_.fillRect(QRectF(0, 0, 2 * kHalfWidth, kBack - kNear), fg);
        const double plank = 0.18;
        int row = 0;
        for (double x = 0; x < 2 * kHalfWidth; x += plank, ++row) {
            QColor c = mix(pal_.floorA, pal_.floorB, rng_.bounded(100) / 100.0);
            // Mostly transparent, so that the gradient from far to near still shows through the
            // boards' own tints.
            c.setAlphaF(0.35f);
            p_.fillRect(QRectF(x, 0, plank, kBack), c);
            p_.setPen(QPen(shade(pal_.floorB, 0.6), 0.012));
            p_.drawLine(QPointF(x, 0), QPointF(x, kBack));
            // Joints lie 2.1 m apart, and three neighbouring rows start at 0, 0.7 and 1.4 m, so
            // that they do not line up.
            for (double z = (row % 3) * 0.7; z < kBack; z += 2.1)
                p_.drawLine(QPointF(x, z), QPointF(x + plank, z));
        }
        // Pools of lamp light on the floor and a sheen down the aisle.
        for (double z : {4.0, 5.8, 7.6})
            for (double x : {-0.85, 0.85})
                glowDisc(QPointF(x + kHalfWidth, kBack - z), 1.3, 0.35);

        // Side walls and back wall.
        for (int side : {-1, 1}) {
            // Local x runs away from the eye for both walls, so one gradient, near to far, fits
            // the left and the right.
            onPlane({side * kHalfWidth, kCeiling, kNear}, {0, 0, 1}, {0, -1, 0}, kBack - kNear,
                    kCeiling - kFloor);
            QLinearGradient wg(0, 0, kBack - kNear, 0);
            wg.setColorAt(0, shade(pal_.wallSide, 0.75));
            wg.setColorAt(1, atDepth(pal_.wallSide, kBack));
            p_.fillRect(QRectF(0, 0, kBack - kNear, kCeiling - kFloor), wg);
        }
        // Painted after the ceiling, whose joint lines run 0.35 m past the back wall; this wall
        // covers those ends.
        onPlane({-kHalfWidth, kCeiling, kBack}, {1, 0, 0}, {0, -1, 0}, 2 * kHalfWidth,
                kCeiling - kFloor);
        p_.fillRect(QRectF(0, 0, 2 * kHalfWidth, kCeiling - kFloor), atDepth(pal_.wallBack, kBack));
        // Warm light spilling onto the back wall.
        glowDisc(QPointF(kHalfWidth, 0.9), 2.6, 0.45);
    }

    // A soft radial light in the current plane's coordinates.
    void glowDisc(QPointF centre, double radius, double strength) {
        QRadialGradient g(centre, radius);
        QColor c = pal_.glow;
        // The palette scales the strength, and the cap keeps the alpha valid should the product
        // exceed 1.
        c.setAlphaF(float(std::min(1.0, strength * pal_.glowStrength)));
        g.setColorAt(0, c);
        c.setAlphaF(0);
        // Fading to nothing exactly at the radius leaves no visible rim where the ellipse ends.
        g.setColorAt(1, c);
        p_.save();
        // Screen blending can only lighten what lies beneath, as light does. The save and restore
        // around it keep the mode from leaking into the solid shapes drawn next.
        p_.setCompositionMode(QPainter::CompositionMode_Screen);
        p_.setPen(Qt::NoPen);
        p_.setBrush(g);
        p_.drawEllipse(centre, radius, radius);
        p_.restore();
    }

    // One item of stock, drawn face-on in the local plane with its foot at (u, base).
    void good(double u, double base, double w, double h, double z) {
        // Each item takes two random draws, the colour and then the kind. Local y runs downwards,
        // so base - h is the item's top and base its foot.
        QColor c = atDepth(pal_.goods[rng_.bounded(int(pal_.goods.size()))], z);
        p_.setPen(Qt::NoPen);
        switch (rng_.bounded(4)) {
        case 0: { // box with a label band
            p_.setBrush(c);
            p_.drawRect(QRectF(u, base - h, w, h));
            p_.setBrush(shade(c, 1.35));
            p_.drawRect(QRectF(u, base - h * 0.62, w, h * 0.26));
            p_.setBrush(shade(c, 0.7));
            p_.drawRect(QRectF(u, base - h, w, h * 0.06));
            break;
        }
        case 1: { // bottle
            const double neck = w * 0.32;
            p_.setBrush(c);
            p_.drawRoundedRect(QRectF(u, base - h * 0.7, w, h * 0.7), w * 0.25, w * 0.25);
            // The neck reaches down to 0.65 of the height while the body starts at 0.7, so the two
            // overlap and leave no gap.
            p_.drawRect(QRectF(u + (w - neck) / 2, base - h, neck, h * 0.35));
            p_.setBrush(shade(c, 0.6));
            p_.drawRect(QRectF(u + (w - neck) / 2, base - h, neck, h * 0.08));
            p_.setBrush(shade(c, 1.5));
            p_.drawRect(QRectF(u, base - h * 0.5, w, h * 0.22));
            break;
        }
        case 2: { // jar with a lid
            p_.setBrush(c);
            p_.drawRoundedRect(QRectF(u, base - h * 0.85, w, h * 0.85), w * 0.18, w * 0.18);
            p_.setBrush(shade(c, 0.65));
            p_.drawRoundedRect(QRectF(u + w * 0.06, base - h, w * 0.88, h * 0.18), w * 0.05,
                               w * 0.05);
            // A pale, partly transparent stripe near the left edge, read as a reflection on the
            // glass.
            QColor hl = shade(c, 1.6);
            hl.setAlphaF(0.6f);
            p_.setBrush(hl);
            p_.drawRoundedRect(QRectF(u + w * 0.15, base - h * 0.75, w * 0.12, h * 0.55), w * 0.05,
                               w * 0.05);
            break;
        }
        default: { // stack of tins
            const double tin = h / 2;
            for (int i = 0; i < 2; ++i) {
                p_.setBrush(i ? shade(c, 1.1) : c);
                // Each tin fills only 96 % of its half, so a thin line of background separates the
                // two.
                p_.drawRect(QRectF(u, base - tin * (i + 1), w, tin * 0.96));
                p_.setBrush(shade(c, 1.45));
                p_.drawRect(QRectF(u, base - tin * (i + 1) + tin * 0.35, w, tin * 0.3));
            }
            break;
        }
        }
    }

    // A row of stock between u0 and u1 standing on `base`, at most `room` high.
    void stockRow(double u0, double u1, double base, double room, double z) {
        // Items keep 0.03 m clear of both ends of the row.
        double u = u0 + 0.03;
        while (true) {
            // Widths run from 0.09 to just under 0.25 m.
            const double w = 0.09 + rng_.bounded(100) / 100.0 * 0.16;
            // The row ends at the first item that does not fit, even if a narrower one would have.
            // The loop is bound to end, since u grows by at least 0.105 m each time.
            if (u + w > u1 - 0.03) break;
            // Between 0.16 and about 0.42 m high, but at least 0.06 m below the next board: a gap
            // of 0.33 m caps the stock at 0.27 m. The room passed in must therefore be well above
            // 0.06.
            const double h = std::min(room - 0.06, 0.16 + rng_.bounded(100) / 100.0 * 0.26);
            good(u, base, w, h, z);
            u += w + 0.015 + rng_.bounded(100) / 100.0 * 0.03;
        }
    }

    void backShelves() {
        const double x0 = -2.4, x1 = 2.4, top = kShelfTop + 0.2;
        onPlane({x0, top, kBack - 0.01}, {1, 0, 0}, {0, -1, 0}, x1 - x0, top - kFloor);
        p_.fillRect(QRectF(0, 0, x1 - x0, top - kFloor), atDepth(shade(pal_.shelf, 0.75), kBack));
        // Heights relative to the eye, in ascending order like kBoards. The plane's y starts at
        // `top` = 1.15 and runs down, so the board at -1.35 lies at local y 2.5.
        const double boards[] = {-1.35, -0.75, -0.15, 0.45};
        for (std::size_t i = 0; i < std::size(boards); ++i) {
            const double base = top - boards[i];
            // The last board has the space up to the unit's top: 1.15 - 0.45 = 0.7.
            const double room = (i + 1 < std::size(boards) ? boards[i + 1] : top) - boards[i];
            // Four sections of 1.2 m across 4.8 m. Stopping 0.1 m short keeps rounding in s from
            // starting a fifth, empty one at the right edge.
            for (double s = 0; s < x1 - x0 - 0.1; s += 1.2)
                stockRow(s, s + 1.2, base, room, kBack);
            p_.fillRect(QRectF(0, base, x1 - x0, 0.05), atDepth(pal_.shelfEdge, kBack));
        }
        // Here the 0.01 m of slack does the opposite: it makes sure that the fifth upright, at 4.8
        // m, is drawn despite rounding.
        for (double s = 0; s <= x1 - x0 + 0.01; s += 1.2)
            p_.fillRect(QRectF(s - 0.03, 0, 0.06, top - kFloor), atDepth(pal_.shelfEdge, kBack));
        p_.fillRect(QRectF(-0.05, 0, x1 - x0 + 0.1, 0.07), atDepth(pal_.shelfEdge, kBack));
    }

    // Shelving along one side wall, from far to near so that nearer parts cover farther ones.
    void sideShelves(int side) {
        // side is -1 for the left wall and +1 for the right; multiplying by it mirrors the x
        // coordinates, and -side points into the room.
        const double wall = side * kHalfWidth, front = side * (kHalfWidth - kShelfDepth);
        // The right-hand shelves begin at 2.9 m, just behind the counter's rear edge at 2.8 m.
        const double zNear = side < 0 ? 1.0 : 2.9, zFar = 8.6, bay = 1.1;
        onPlane({wall, kShelfTop, zNear}, {0, 0, 1}, {0, -1, 0}, zFar - zNear, kShelfTop - kFloor);
        QLinearGradient back(0, 0, zFar - zNear, 0);
        back.setColorAt(0, shade(pal_.shelf, 0.55));
        back.setColorAt(1, atDepth(shade(pal_.shelf, 0.7), zFar));
        p_.fillRect(QRectF(0, 0, zFar - zNear, kShelfTop - kFloor), back);

        // Bays are counted from the far end, so the nearest one takes what is left. On the right
        // z1 goes 8.6, 7.5, 6.4, 5.3, 4.2 and 3.1, and the last bay runs only from 2.9 to 3.1. The
        // margin of 0.05 avoids a sliver of a bay.
        for (double z1 = zFar; z1 > zNear + 0.05; z1 -= bay) {
            const double z0 = std::max(zNear, z1 - bay);
            for (std::size_t i = 0; i < std::size(kBoards); ++i) {
                const double b = kBoards[i];
                const double room = (i + 1 < std::size(kBoards) ? kBoards[i + 1] : kShelfTop) - b;
                // Board surface: seen from above below the eye, from beneath above it.
                onPlane({wall, b, z0}, {0, 0, 1}, {-side * 1.0, 0, 0}, z1 - z0, kShelfDepth);
                // Boards below the eye show their lit upper face, those above it their darker
                // underside.
                p_.fillRect(QRectF(0, 0, z1 - z0, kShelfDepth),
                            atDepth(shade(pal_.shelf, b < 0 ? 0.95 : 0.5), z1));
                // Stock faces the aisle, a little behind the board's front edge.
                onPlane({front - side * 0.06, b + room, z0}, {0, 0, 1}, {0, -1, 0}, z1 - z0, room);
                // This plane starts at the top of the gap, so its local y equals `room` at the
                // board, and the same number serves as both the foot line and the height limit.
                // The middle of the bay gives the haze.
                stockRow(0, z1 - z0, room, room, (z0 + z1) / 2);
            }
            // Upright at the near end of the bay, then the boards' front edges.
            onPlane({wall, kShelfTop, z0}, {-side * 1.0, 0, 0}, {0, -1, 0}, kShelfDepth,
                    kShelfTop - kFloor);
            // Drawn after the stock, so that the side panel hides the ends of the rows behind it.
            p_.fillRect(QRectF(0, 0, kShelfDepth, kShelfTop - kFloor),
                        atDepth(shade(pal_.shelf, 0.8), z0));
            // The plane hangs from kShelfTop, so a board at height b has its edge at local y =
            // kShelfTop - b.
            onPlane({front, kShelfTop, z0}, {0, 0, 1}, {0, -1, 0}, z1 - z0, kShelfTop - kFloor);
            for (double b : kBoards)
                p_.fillRect(QRectF(0, kShelfTop - b, z1 - z0, 0.05), atDepth(pal_.shelfEdge, z1));
            p_.fillRect(QRectF(0, 0, z1 - z0, 0.06), atDepth(pal_.shelfEdge, z1));
        }
        // What follows is drawn in pixels and must not inherit the last plane's perspective.
        p_.resetTransform();
    }

    // Festoon of small bulbs along the top of a side wall.
    void stringLights(int side) {
        p_.resetTransform();
        const double x = side * (kHalfWidth - 0.15);
        QPainterPath wire;
        std::vector<QPointF> bulbs;
        for (double z = 1.2; z < kBack; z += 0.05) {
            // The wire hangs in spans of 1.3 m. The phase runs from 0 to 1 along each, and the
            // half sine makes it sag from 0.12 m below the ceiling at the ends to 0.30 m in the
            // middle.
            const double phase = std::fmod(z - 1.2, 1.3) / 1.3;
            const double y = kCeiling - 0.12 - 0.18 * std::sin(phase * M_PI);
            const QPointF pt = cam_({x, y, z});
            // The exact comparison holds because the first pass uses the very literal the loop
            // starts from; only that point opens the path.
            if (z == 1.2)
                wire.moveTo(pt);
            else
                wire.lineTo(pt);
        }
        p_.setPen(QPen(shade(pal_.beam, 0.8), 1.5));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(wire);
        // Starting at 1.2 + 0.65 and stepping half a span puts the bulbs in turn at the middle of
        // a span and at its ends.
        for (double z = 1.85; z < kBack; z += 0.65) {
            const double phase = std::fmod(z - 1.2, 1.3) / 1.3;
            // The same curve as the wire, 0.04 m lower, so that the bulbs hang beneath it. A
            // change to the sag has to be made in both places.
            const double y = kCeiling - 0.16 - 0.18 * std::sin(phase * M_PI);
            const QPointF pt = cam_({x, y, z});
            // A radius of 3.5 cm in pixels at this depth: 880 * 0.035 / 1.85 = 16.6 for the
            // nearest bulb.
            const double r = cam_.f * 0.035 / z;
            // The glow goes first, so that the solid bulb stays crisp on top of it.
            screenGlow(pt, r * 7, 0.55);
            p_.setPen(Qt::NoPen);
            p_.setBrush(pal_.bulb);
            p_.drawEllipse(pt, r, r * 1.2);
        }
    }

    void screenGlow(QPointF c, double r, double strength) {
        // Takes its centre and radius in pixels, so it sets the plane's transform aside and brings
        // it back at the end.
        p_.save();
        p_.resetTransform();
        QRadialGradient g(c, r);
        QColor col = pal_.glow;
        col.setAlphaF(float(std::min(1.0, strength * pal_.glowStrength)));
        g.setColorAt(0, col);
        // A quarter of the strength at 30 % of the radius gives a bright core with a wide, faint
        // halo.
        col.setAlphaF(float(std::min(1.0, strength * pal_.glowStrength) * 0.25));
        g.setColorAt(0.3, col);
        col.setAlphaF(0);
        g.setColorAt(1, col);
        p_.setCompositionMode(QPainter::CompositionMode_Screen);
        p_.setPen(Qt::NoPen);
        p_.setBrush(g);
        p_.drawEllipse(c, r, r);
        p_.restore();
    }

    // A pendant lamp: cord from the ceiling, a dome shade, a glowing bulb beneath.
    void lamp(Vec3 at) {
        p_.resetTransform();
        // Pixels per metre at the lamp's depth, 220 at z = 4. Sizes below are metres times s,
        // since a lamp is drawn face-on and needs no plane.
        const double s = cam_.f / at.z;
        const QPointF c = cam_(at);
        p_.setPen(QPen(atDepth(pal_.beam, at.z), std::max(1.0, 0.012 * s)));
        p_.drawLine(cam_({at.x, kCeiling, at.z}), c);
        const double r = 0.26 * s, h = 0.3 * s;
        QPainterPath dome;
        // `at` is the dome's apex, where the cord ends. Two mirrored curves run from the left rim
        // up to it and down to the right rim, 0.3 m lower.
        dome.moveTo(c.x() - r, c.y() + h);
        dome.cubicTo(c.x() - r, c.y() + h * 0.2, c.x() - r * 0.35, c.y(), c.x(), c.y());
        dome.cubicTo(c.x() + r * 0.35, c.y(), c.x() + r, c.y() + h * 0.2, c.x() + r, c.y() + h);
        dome.closeSubpath();
        QLinearGradient g(c.x() - r, 0, c.x() + r, 0);
        g.setColorAt(0, shade(pal_.lampShade, 0.8));
        g.setColorAt(0.4, shade(pal_.lampShade, 1.25));
        g.setColorAt(1, shade(pal_.lampShade, 0.7));
        p_.setPen(Qt::NoPen);
        p_.setBrush(g);
        p_.drawPath(dome);
        // The opening, seen slightly from below, with the bulb inside.
        const QRectF mouth(c.x() - r, c.y() + h - 0.06 * s, 2 * r, 0.12 * s);
        // The opening is filled with the bulb's colour over the dome's lower edge, then outlined
        // as the rim.
        p_.setBrush(pal_.bulb);
        p_.drawEllipse(mouth);
        p_.setPen(QPen(pal_.lampRim, std::max(1.0, 0.012 * s)));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(mouth);
        // One strong glow at the opening and a weaker, smaller one 0.35 m below it stretch the
        // light downwards.
        screenGlow(QPointF(c.x(), c.y() + h), 1.5 * s, 0.9);
        screenGlow(QPointF(c.x(), c.y() + h + 0.35 * s), 0.6 * s, 0.5);
    }

    // The shop counter in the right foreground, with a sweet jar, a plant and a card terminal.
    void counter() {
        // Metres: x0 to x1 across, zf the front and zb the rear edge. The top lies below the eye,
        // so its surface is seen. Faces are painted side, front, top and then the objects, each
        // over the last.
        const double x0 = 0.6, x1 = 3.4, zf = 2.0, zb = 2.8, top = -0.58;
        // Side facing the aisle.
        onPlane({x0, top, zb}, {0, 0, -1}, {0, -1, 0}, zb - zf, top - kFloor);
        p_.fillRect(QRectF(0, 0, zb - zf, top - kFloor), shade(pal_.counterFront, 0.72));
        // Front, panelled.
        onPlane({x0, top, zf}, {1, 0, 0}, {0, -1, 0}, x1 - x0, top - kFloor);
        QLinearGradient fg(0, 0, 0, top - kFloor);
        fg.setColorAt(0, shade(pal_.counterFront, 1.1));
        fg.setColorAt(1, shade(pal_.counterFront, 0.6));
        p_.fillRect(QRectF(0, 0, x1 - x0, top - kFloor), fg);
        p_.setPen(QPen(shade(pal_.counterFront, 0.55), 0.015));
        for (double x = 0.12; x < x1 - x0; x += 0.12)
            p_.drawLine(QPointF(x, 0.08), QPointF(x, top - kFloor));
        p_.fillRect(QRectF(0, 0.06, x1 - x0, 0.03), shade(pal_.counterFront, 0.5));
        // Top, slightly overhanging, catching the lamp light.
        onPlane({x0 - 0.05, top, zb}, {1, 0, 0}, {0, 0, -1}, x1 - x0 + 0.05, zb - zf + 0.06);
        QLinearGradient tg(0, 0, 1.6, 0.8);
        tg.setColorAt(0, shade(pal_.counterTop, 1.15));
        tg.setColorAt(1, shade(pal_.counterTop, 0.85));
        p_.fillRect(QRectF(0, 0, x1 - x0 + 0.05, zb - zf + 0.06), tg);
        // The front edge of the worktop, 0.06 m ahead of the counter's front, just where the
        // overhang of the top surface ends.
        onPlane({x0 - 0.05, top, zf - 0.06}, {1, 0, 0}, {0, -1, 0}, x1 - x0 + 0.05, 0.06);
        p_.fillRect(QRectF(0, 0, x1 - x0 + 0.05, 0.06), shade(pal_.counterTop, 0.7));

        // Objects stand upright on the top: draw them in a plane facing the eye.
        auto upright = [&](double x, double z) {
            // The local origin is the object's foot on the counter and y runs down, so what stands
            // on the counter has negative y. The size of 1 by 1 only fixes the scale and limits
            // nothing.
            onPlane({x, top, z}, {1, 0, 0}, {0, -1, 0}, 1, 1);
        };
        // Sweet jar.
        upright(0.95, 2.35);
        QColor glass = shade(pal_.counterTop, 1.4);
        glass.setAlphaF(0.55f);
        p_.setPen(Qt::NoPen);
        QColor shadow(0, 0, 0, 50);
        p_.setBrush(shadow);
        p_.drawEllipse(QRectF(-0.02, -0.02, 0.3, 0.04));
        p_.setBrush(glass);
        p_.drawRoundedRect(QRectF(0, -0.30, 0.26, 0.30), 0.06, 0.06);
        for (int i = 0; i < 14; ++i) {
            p_.setBrush(pal_.goods[rng_.bounded(int(pal_.goods.size()))]);
            // Fourteen sweets in rows of five, five and four, with every second one raised by
            // 0.01. The division i / 5 is meant as a whole number: sweet 7 is in row 1, column 2,
            // at x = 0.13 and y = -0.105.
            const double sx = 0.04 + (i % 5) * 0.045, sy = -0.05 - (i / 5) * 0.045 - (i % 2) * 0.01;
            p_.drawEllipse(QPointF(sx, sy), 0.024, 0.024);
        }
        p_.setBrush(shade(pal_.lampRim, 0.9));
        p_.drawRoundedRect(QRectF(0.02, -0.35, 0.22, 0.06), 0.015, 0.015);
        // Potted plant.
        upright(1.5, 2.5);
        p_.setBrush(shadow);
        p_.drawEllipse(QRectF(-0.03, -0.02, 0.26, 0.04));
        QPainterPath pot;
        // The pot narrows from 0.16 m at the rim to 0.12 m at the foot.
        pot.moveTo(0.02, -0.18);
        pot.lineTo(0.18, -0.18);
        pot.lineTo(0.16, 0);
        pot.lineTo(0.04, 0);
        pot.closeSubpath();
        p_.setBrush(QColor(0xb8, 0x6a, 0x45));
        p_.drawPath(pot);
        const QColor leaf = mix(QColor(0x4f, 0x7a, 0x3a), pal_.haze, 0.1);
        for (int i = 0; i < 11; ++i) {
            // Each leaf starts from the same saved transform; without this the rotations would add
            // up.
            p_.save();
            p_.translate(0.10, -0.17);
            // Negative angles point upwards as y runs down. The leaves fan out from -160 to -20
            // degrees in steps of 14, each shifted by up to 7 degrees at random.
            p_.rotate(-160 + i * 14 + rng_.bounded(8));
            p_.setBrush(i % 2 ? leaf : shade(leaf, 1.25));
            // Longest in the middle of the fan, 0.12 + 5 * 0.018 = 0.21 m, and 0.12 m at both
            // ends.
            const double len = 0.12 + (5 - std::abs(i - 5)) * 0.018;
            p_.drawEllipse(QRectF(0, -0.022, len, 0.044));
            p_.restore();
        }
        // Card terminal with its screen lit in the brand colour.
        upright(2.25, 2.3);
        p_.setBrush(shadow);
        p_.drawEllipse(QRectF(-0.03, -0.02, 0.3, 0.04));
        p_.setBrush(QColor(0x23, 0x25, 0x28));
        p_.drawRoundedRect(QRectF(0, -0.34, 0.24, 0.34), 0.03, 0.03);
        p_.setBrush(kTeal);
        p_.drawRoundedRect(QRectF(0.025, -0.31, 0.19, 0.13), 0.01, 0.01);
        p_.setBrush(QColor(0x3a, 0x3d, 0x42));
        // A keypad of three by three: i % 3 is the column, i / 3 the row.
        for (int i = 0; i < 9; ++i)
            p_.drawRoundedRect(QRectF(0.04 + (i % 3) * 0.058, -0.15 + (i / 3) * 0.04, 0.045, 0.028),
                               0.006, 0.006);
        p_.resetTransform();
        // Centred on the terminal's screen: 2.25 plus half the body's 0.24 m width, and about 0.25
        // m above the counter. The radius of 0.35 m comes to 134 pixels at this depth.
        screenGlowPoint(cam_({2.37, top + 0.25, 2.3}), cam_.f * 0.35 / 2.3, kTeal);
        p_.resetTransform();
    }

    // Like screenGlow() but in a given colour and without the palette's glowStrength. It saves no
    // state: the transform must already be reset, the pen and brush stay changed, and the blend
    // mode is set back by hand.
    void screenGlowPoint(QPointF c, double r, QColor col) {
        QRadialGradient g(c, r);
        col.setAlphaF(0.35f);
        g.setColorAt(0, col);
        col.setAlphaF(0);
        g.setColorAt(1, col);
        p_.setCompositionMode(QPainter::CompositionMode_Screen);
        p_.setPen(Qt::NoPen);
        p_.setBrush(g);
        p_.drawEllipse(c, r, r);
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    // Both references must outlive this object, as they do in shop(), which uses it within a
    // single statement.
    QPainter& p_;
    const Palette& pal_;
    QRandomGenerator rng_;
    Camera cam_;
};

// Three passes of a box blur: close enough to a Gaussian, and fast.
void blur(QImage& img, int radius) {
    if (radius < 1) return;
    // The passes below read and write pixels as QRgb, so the image must have 32 bits per pixel.
    // The scene is opaque, so dropping alpha loses nothing.
    img = img.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    // A copy of the row or column at hand: the averages must come from the values before this
    // pass, while the results are written straight into the image.
    std::vector<QRgb> line(std::max(w, h));
    // One pass over `count` lines of `length` pixels; pixelAt(i, j) gives the address of pixel j
    // of line i, which lets the same code serve rows and columns.
    auto pass = [&](int count, int length, auto pixelAt) {
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < length; ++j)
                line[j] = *pixelAt(i, j);
            int r = 0, g = 0, b = 0;
            auto add = [&](int j, int sign) {
                // Positions beyond the ends repeat the edge pixel, so the borders do not darken.
                const QRgb c = line[std::clamp(j, 0, length - 1)];
                r += sign * qRed(c);
                g += sign * qGreen(c);
                b += sign * qBlue(c);
            };
            // Sums the window around pixel 0 once; from then on it only slides.
            for (int j = -radius; j <= radius; ++j)
                add(j, 1);
            const int n = 2 * radius + 1;
            for (int j = 0; j < length; ++j) {
                *pixelAt(i, j) = qRgb(r / n, g / n, b / n);
                // Moves the window one step by adding the pixel that enters and taking off the one
                // that leaves, so the cost does not grow with the radius. With radius 1 and the
                // values 10, 40, 70 the sums are 60, 120, 180 and the results 20, 40, 60.
                add(j + radius + 1, 1);
                add(j - radius, -1);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(h, w, [&](int y, int x) { return reinterpret_cast<QRgb*>(img.scanLine(y)) + x; });
        pass(w, h, [&](int x, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)) + x; });
    }
}

QImage shop(const Palette& pal) {
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    img.fill(pal.wallBack);
    {
        // This painter lives in its own block because it must be finished before blur() replaces
        // the image it paints on.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        ShopPainter(p, pal).paint();
    }
    // Only the scene is blurred; the highlights, wash and vignette come after it and keep their
    // own edges.
    blur(img, pal.blurRadius);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Out-of-focus highlights, mostly up among the lamps and lights.
    QRandomGenerator rng(77);
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        // The power above 1 pulls the heights towards the top: a draw of 0.5 gives 0.33, so y is
        // 291 instead of 420.
        const QPointF c(rng.bounded(1920), 40 + std::pow(rng.bounded(1000) / 1000.0, 1.6) * 760);
        // From 14 to 84 pixels, small ones being more frequent because of the square.
        const double r = 14 + std::pow(rng.bounded(1000) / 1000.0, 2.0) * 70;
        QColor col = mix(pal.bokeh, pal.glow, rng.bounded(100) / 100.0 * 0.6);
        // Keep the middle, where the logo and the button go, quieter.
        const double centred = 1 - std::min(1.0, std::abs(c.x() - 960) / 520);
        // `centred` is 1 at x = 960 and falls to 0 at 520 pixels to either side, so a disc in the
        // very middle keeps 30 % of its alpha.
        const double a =
            pal.bokehAlpha * (0.35 + rng.bounded(100) / 100.0 * 0.65) * (1 - 0.7 * centred);
        QRadialGradient g(c, r);
        col.setAlphaF(float(a));
        g.setColorAt(0, col);
        // Nearly even inside, slightly brighter at 90 % of the radius and gone at the edge: the
        // look of a light out of focus.
        col.setAlphaF(float(a * 0.85));
        g.setColorAt(0.82, col);
        col.setAlphaF(float(a * 1.15 > 1 ? 1 : a * 1.15));
        g.setColorAt(0.9, col);
        col.setAlphaF(0);
        g.setColorAt(1, col);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
    // The wash and the vignette have to cover the picture; under screen blending the dark ones
    // could not darken it.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QColor wash = pal.wash;
    wash.setAlphaF(float(pal.washAlpha));
    p.fillRect(img.rect(), wash);
    QRadialGradient v(QPointF(960, 500), 1250);
    QColor vc = pal.vignette;
    vc.setAlphaF(0);
    // Clear up to 0.35 * 1250 = 437 pixels from the centre. The lower corners are 1122 pixels
    // away, so they get about 84 % of vignetteAlpha.
    v.setColorAt(0.35, vc);
    vc.setAlphaF(float(pal.vignetteAlpha));
    v.setColorAt(1, vc);
    p.fillRect(img.rect(), v);
    return img;
}

// ---------------------------------------------------------------------------------------
// Brand: a ticket with a star stamped on it, in a rounded square for the icon.

// Outline of a ticket centred on the origin: a rounded card with a half-round notch in
// each long side, where the stub tears off.
QPainterPath ticketPath(double w, double h, double stubAt) {
    QPainterPath card;
    card.addRoundedRect(QRectF(-w / 2, -h / 2, w, h), h * 0.12, h * 0.12);
    QPainterPath notches;
    const double r = h * 0.13;
    // The circles are centred on the card's edges, so only their inner halves cut into it. stubAt
    // is measured from the card's centre.
    notches.addEllipse(QPointF(stubAt, -h / 2), r, r);
    notches.addEllipse(QPointF(stubAt, h / 2), r, r);
    return card.subtracted(notches);
}

QPainterPath starPath(QPointF c, double outer, double inner) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternately on the outer and the inner radius. The first is
        // at -90 degrees, which is straight up as y runs down.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

// The ticket glyph: card with the stub's perforation and a star, holes cut through so the
// background shows. Size is the card's width.
QPainterPath ticketGlyph(double w) {
    // For a width of 330 the card is 191 high and the perforation sits 73 right of the centre,
    // clear of the star to its left.
    const double h = w * 0.58, stubAt = w * 0.22;
    QPainterPath glyph = ticketPath(w, h, stubAt);
    QPainterPath holes;
    const double dot = h * 0.045;
    for (int i = -2; i <= 2; ++i)
        holes.addEllipse(QPointF(stubAt, i * h * 0.15), dot, dot);
    holes.addPath(starPath(QPointF(-w * 0.13, 0), h * 0.27, h * 0.115));
    // The holes are cut from the shape itself, not painted over, so the glyph works with any
    // brush, on any background and as SVG data.
    return glyph.subtracted(holes);
}

void drawTicket(QPainter& p, QPointF centre, double w, double angle, const QBrush& brush) {
    p.save();
    // Moving first and turning second makes the ticket turn about its own centre and not about the
    // picture's corner.
    p.translate(centre);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(ticketGlyph(w));
    p.restore();
}

QPainterPath squircle(const QRectF& r) {
    QPainterPath path;
    path.addRoundedRect(r, r.width() * 0.225, r.height() * 0.225);
    return path;
}

// The icon drawn in its own 512-unit square, whatever the painter's scale.
void paintIcon(QPainter& p, bool white) {
    const int size = 512;
    p.setRenderHint(QPainter::Antialiasing);
    // A margin of 16 units on each side leaves a tile of 480. iconSvg() repeats this geometry, the
    // angle, the ticket's width and the shadow, so change both together.
    const QRectF tile(16, 16, size - 32, size - 32);
    if (white) {
        // One colour only: the tile with the ticket cut out of it, so the star and the
        // perforation stay white inside a ticket of whatever colour lies beneath.
        QTransform t;
        // The ticket's path is turned here instead of the painter, because it has to be in the
        // tile's coordinates before it can be cut out of it.
        t.translate(size / 2.0, size / 2.0);
        t.rotate(-14);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(squircle(tile).subtracted(t.map(ticketGlyph(330))));
    } else {
        QLinearGradient g(tile.topLeft(), tile.bottomRight());
        g.setColorAt(0, kTeal.lighter(112));
        g.setColorAt(1, kTealDark);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(squircle(tile));
        // Soft shadow under the ticket, then the ticket.
        p.save();
        // Shifted before drawTicket() turns anything, so the shadow falls straight down and not
        // along the ticket's tilt.
        p.translate(0, 10);
        drawTicket(p, QPointF(size / 2.0, size / 2.0), 330, -14, QColor(0, 0, 0, 45));
        p.restore();
        drawTicket(p, QPointF(size / 2.0, size / 2.0), 330, -14, Qt::white);
    }
}

// Drawn at the size it is shown at rather than scaled down from 512, so that the small
// desktop sizes keep sharp edges.
QImage icon(bool white, int size = 512) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the clear background has to be filled in.
    img.fill(Qt::transparent);
    QPainter p(&img);
    // At 48 pixels the scale is 0.09375, and the tile's margin of 16 units becomes 1.5 pixels.
    p.scale(size / 512.0, size / 512.0);
    paintIcon(p, white);
    return img;
}

// SVG path data of a painter path, curves kept as curves.
QString svgPathData(const QPainterPath& path) {
    QString d;
    QTextStream out(&d);
    out.setRealNumberPrecision(6);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            out << 'M' << e.x << ' ' << e.y;
        } else if (e.type == QPainterPath::LineToElement) {
            out << 'L' << e.x << ' ' << e.y;
        } else if (e.type == QPainterPath::CurveToElement) {
            // QPainterPath stores a cubic as three elements in a row: the first control point,
            // marked as the curve, then the second control point and the end point. All three are
            // written as one C command, and the two extra ones are skipped below.
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            out << 'C' << e.x << ' ' << e.y << ' ' << c2.x << ' ' << c2.y << ' ' << end.x << ' '
                << end.y;
            i += 2;
        }
    }
    return d;
}

QString svgPath(const QPainterPath& path, const QString& fill) {
    // Carries over the path's fill rule, on which the holes in the ticket depend. `fill` is put
    // between the quotes as it is, and iconSvg() uses that to add a second attribute to the
    // shadow.
    return QStringLiteral("  <path fill-rule=\"%1\" fill=\"%2\" d=\"%3\"/>\n")
        .arg(path.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd")
                                                : QStringLiteral("nonzero"),
             fill, svgPathData(path));
}

// The colour icon as the desktop's scalable icon: the same paths as icon(false), written
// out instead of rasterised.
QByteArray iconSvg() {
    const int size = 512;
    const QRectF tile(16, 16, size - 32, size - 32);
    // dy is added before the turn, so 10 puts the shadow straight below the ticket, as in
    // paintIcon().
    auto ticketAt = [](double dy) {
        QTransform t;
        t.translate(size / 2.0, size / 2.0 + dy);
        t.rotate(-14);
        return t.map(ticketGlyph(330));
    };
    QString svg;
    QTextStream out(&svg);
    // Later elements cover earlier ones, hence the order tile, shadow, ticket. The shadow's alpha
    // of 45 out of 255 is written as an opacity of 0.1765.
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" "
           "viewBox=\"0 0 512 512\">\n"
        << "  <defs>\n    <linearGradient id=\"tile\" gradientUnits=\"userSpaceOnUse\" x1=\""
        << tile.left() << "\" y1=\"" << tile.top() << "\" x2=\"" << tile.right() << "\" y2=\""
        << tile.bottom() << "\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << kTeal.lighter(112).name() << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << kTealDark.name() << "\"/>\n"
        << "    </linearGradient>\n  </defs>\n"
        << svgPath(squircle(tile), QStringLiteral("url(#tile)"))
        << svgPath(ticketAt(10),
                   QStringLiteral("#000000\" fill-opacity=\"%1").arg(45 / 255.0, 0, 'f', 4))
        << svgPath(ticketAt(0), QStringLiteral("#ffffff")) << "</svg>\n";
    return svg.toUtf8();
}

QImage logo(const QString& family, const QColor& colour) {
    QImage img(600, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(family);
    font.setWeight(QFont::Bold);
    font.setPixelSize(118);
    // Text as a path gives the exact outline of the letters to measure and centre, free of the
    // font's line spacing.
    QPainterPath text;
    text.setFillRule(Qt::WindingFill); // overlapping letters must not cancel out
    text.addText(0, 0, font, QStringLiteral("Tavrin"));
    const QRectF tb = text.boundingRect();
    const double markW = 150, gap = 30;
    // Ticket, gap and word are centred as one group. The word may be up to 420 pixels wide; beyond
    // that `left` turns negative and both ends are cut.
    const double total = markW + gap + tb.width();
    const double left = (600 - total) / 2;
    drawTicket(p, QPointF(left + markW / 2, 100), markW, -14, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Text at (0, 0) starts on its baseline, with some space before the first letter. Subtracting
    // tb.left() removes that space, and the middle of the outline, not the baseline, goes to y =
    // 100.
    p.translate(left + markW + gap - tb.left(), 100 - tb.center().y());
    p.drawPath(text);
    return img;
}

bool save(const QImage& img, const QString& path, int quality = -1) {
    // With no format named, the file's extension decides it. The target folder has to exist
    // already, since QImage::save() creates none.
    if (!img.save(path, nullptr, quality)) {
        QTextStream(stderr) << "make_assets: cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object is made, which reads it. With the offscreen
    // platform the tool needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked only now because QGuiApplication removes the options it knows from argc and argv.
    // Wrong usage returns 2, a failure to load or write returns 1.
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_assets <assets folder>\n";
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int fontId = QFontDatabase::addApplicationFont(dir + "/fonts/Montserrat_700Bold.ttf");
    // Ends here, as a substitute font would silently change the wordmark.
    if (fontId < 0) {
        QTextStream(stderr) << "make_assets: Montserrat not found under " << dir << "/fonts\n";
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(fontId).value(0);

    // Kept in a variable because two files are made from it, at full size and scaled down.
    const QImage introduction = shop(darkPalette());
    bool ok = save(introduction, dir + "/images/shop.jpg", 80);
    // The same picture for windows up to 1440x810 (the usual 1280x800 among them): it decodes
    // at full scale, where the decoder's SIMD paths apply, in a third of the work of scaling
    // the large one down while decoding.
    ok &= save(introduction.scaled(1440, 810, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
               dir + "/images/shop-1440.jpg", 80);
    // The &= runs its right side even when ok is already false, so one failed write is reported
    // but does not stop the other images.
    ok &= save(shop(lightPalette()), dir + "/images/shop-light.jpg", 80);
    ok &= save(logo(family, kTeal), dir + "/images/logo.png");
    ok &= save(logo(family, Qt::white), dir + "/images/light_logo.png");
    ok &= save(icon(false), dir + "/images/icon.png");
    ok &= save(icon(true), dir + "/images/icon_white.png");
    // The desktop's menu icon, at the hicolor theme's sizes and as the scalable drawing.
    for (const int px : {48, 128, 256})
        ok &= save(icon(false, px), dir + QStringLiteral("/icons/tavrin-%1.png").arg(px));
    QFile svg(dir + "/icons/tavrin.svg");
    // write() gives a negative number on an error. The folder icons must exist here too.
    if (!svg.open(QIODevice::WriteOnly) || svg.write(iconSvg()) < 0) {
        QTextStream(stderr) << "make_assets: cannot write " << svg.fileName() << '\n';
        ok = false;
    }
    return ok ? 0 : 1;
}
