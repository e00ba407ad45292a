/*
 * Draws one layer of a small jointed figure, seen from one of five directions, for one frame of an
 * activity. Paint gets joint angles from PoseAt, Build turns them into points in space, and Scene
 * turns the points into a list of parts, each with a layer and a depth. The parts are sorted from
 * far to near: those of the wanted layer are painted, those of lower layers erase what they cover.
 * The separately drawn pictures fit together when stacked only because they share the same pose
 * and view.
 */
#include "Poses.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace canvas;

namespace poses {
namespace {

// Lengths share the picture's pixel scale, with the ground at y 0 and the pelvis above the origin,
// so View has no scaling to do.
struct V {
    double x, y, z;  // x: the member's right, y: up, z: forward (pixels)
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double k) { return {a.x * k, a.y * k, a.z * k}; }

// The direction of a limb at angle a from straight down (forward positive),
// raised sideways by spread on side s (-1 left, +1 right).
V Limb(double a, double spread, int s) {
    // The result has length 1, so callers multiply it by the limb's length. With spread 0, an
    // angle of 0 gives (0, -1, 0), straight down, a quarter turn gives (0, 0, 1), straight ahead,
    // and half a turn points up. A negative spread swings the limb in across the body, as PoseAt
    // does to bring food to the mouth.
    return {s * std::sin(spread), -std::cos(a) * std::cos(spread), std::sin(a) * std::cos(spread)};
}

// Draw order in the game, lowest first; a layer cuts out the parts of the
// layers below it that stand in front of its own parts.
enum Layer { kBasketBehind = -1, kBody = 0, kDress = 1, kBasket = 2, kItem = 3, kHair = 4, kAccessory = 5 };

// One shape waiting to be drawn. The depth only sorts the parts and need not be the shape's true
// position; several callers shift it to force an order. With clear set, draw works as an eraser,
// so it must lay down the whole silhouette, outline included, or nothing.
struct Part {
    int layer;
    double depth;  // towards the viewer
    std::function<void(cairo_t*, bool clear)> draw;
};

const Rgb kLight = Hex(0xeeeeee), kShade = Hex(0xbdbdbd);

// A view from one of the five drawn directions: yaw 0 faces the viewer,
// 90 degrees faces left, 180 the back. The ground is seen a little from
// above, so what is nearer the viewer lies lower.
struct View {
    // c and s are the cosine and sine of the yaw, and (fx, fy) is where the ground point at the
    // origin lands. At yaw 0, X is fx - x, so the member's right hand appears on the viewer's
    // left. At 90 degrees X is fx - z, so forward points left, and Depth is -x, so the left side
    // is the near one. A point 10 px nearer the viewer is drawn 2.2 px lower.
    double c, s, fx, fy;
    double X(V p) const { return fx - p.x * c - p.z * s; }
    double Depth(V p) const { return p.z * c - p.x * s; }
    double Y(V p) const { return fy - p.y + 0.22 * Depth(p); }
};

// Leaves yaw unset when the name is not one of the five, so the caller must check the result
// before using it.
bool YawOf(const std::string& dir, double& yaw) {
    static const std::pair<const char*, double> kYaw[] = {
        {"Down", 0}, {"LeftDown", 45}, {"Left", 90}, {"LeftUp", 135}, {"Up", 180}};
    for (auto& d : kYaw)
        if (dir == d.first) {
            yaw = d.second * M_PI / 180;
            return true;
        }
    return false;
}

// Strokes the current path and uses it up. The outline is a wider stroke laid under the coloured
// one: a width of 7 with an outline of 1.3 gives a dark band 9.6 wide with 7 of colour on top.
// When clearing, the wide stroke alone covers the full silhouette, and its colour has no effect
// under the CLEAR operator.
void Stroke(cairo_t* cr, bool clear, Rgb fill, double width, double outline) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Set(cr, kOutline);
    cairo_set_line_width(cr, width + 2 * outline);
    if (clear) {
        cairo_stroke(cr);
        return;
    }
    cairo_stroke_preserve(cr);
    Set(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// When clearing, the stroke is centred on the path, so its width of 2 * outline widens the erased
// shape by outline on each side. Filling alone would leave the part's outer rim uncut.
void Fill(cairo_t* cr, bool clear, Rgb fill, double outline) {
    if (clear) {
        cairo_set_line_width(cr, 2 * outline);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
        return;
    }
    FillStroke(cr, fill, outline);
}

// One full swing per cycle: 0 at t 0, 1 at a quarter, -1 at three quarters. Multiplying t by a
// whole number still gives a loop without a jump.
double Wave(double t) { return std::sin(2 * M_PI * t); }
// 0 -> 1 -> 0 over the cycle, smooth.
double Bump(double t) { return 0.5 - 0.5 * std::cos(2 * M_PI * t); }

// The posed body in space, filled by Build and read by Scene. In the paired arrays index 0 is the
// left limb and 1 the right. Lengths and widths are already scaled by k; lw, the outline width, is
// not.
struct Figure {
    bool woman, child;
    double k;  // size factor
    double thighL, shinL, torso, headR, upper, fore, shoulderW, hipW, chest, legW, armW, lw;
    V pelvis, neck, head, shoulder[2], hip[2], knee[2], ankle[2], toe[2], elbow[2], hand[2];
    V fwdHead, upHead;
};

// Works outwards from the pelvis: spine, neck and head, then each limb from its root joint to its
// tip. Leaning therefore carries the head and arms along while the legs stay as they are. An
// upright man with no bob has his pelvis at 21 + 20 + 2 = 43, his neck at 70 and the middle of his
// head at 81.5.
Figure Build(const Pose& p, bool woman, bool child) {
    Figure f;
    f.woman = woman;
    f.child = child;
    f.k = child ? 0.6 : woman ? 0.96 : 1.0;
    double k = f.k;
    f.thighL = 21 * k;
    f.shinL = 20 * k;
    f.torso = 27 * k;
    // The child's larger base keeps its head big for its body: 13.5 * 0.6 = 8.1 px against a man's
    // 9.5, on a body 0.6 times the size.
    f.headR = (child ? 13.5 : 9.5) * k;
    f.upper = 15 * k;
    f.fore = 14 * k;
    f.shoulderW = (woman ? 8.5 : 10) * k;
    f.hipW = (woman ? 7.5 : 6.5) * k;
    f.chest = 5.5 * k;
    f.legW = std::max(4.0, 7 * k);
    // The minimum takes effect for a child, whose arm would be 5.5 * 0.6 = 3.3 wide and is raised
    // to 3.5.
    f.armW = std::max(3.5, 5.5 * k);
    f.lw = 1.3;
    // The feet are not pinned to the ground. The legs hang from the pelvis, so bob shifts the
    // whole figure, and a pose that bends the legs has to lower bob itself to keep the feet down.
    f.pelvis = {0, f.thighL + f.shinL + 2 * k + p.bob, 0};
    V spine{0, std::cos(p.lean), std::sin(p.lean)};
    f.neck = f.pelvis + spine * f.torso;
    double ha = p.lean + p.head;
    f.upHead = {0, std::cos(ha), std::sin(ha)};
    f.fwdHead = {0, -std::sin(ha), std::cos(ha)};
    f.head = f.neck + f.upHead * (2 * k + f.headR);
    for (int i = 0; i < 2; ++i) {
        int s = i == 0 ? -1 : 1;
        f.shoulder[i] = f.neck - spine * (3 * k) + V{s * f.shoulderW, 0, 0};
        f.hip[i] = f.pelvis + V{s * f.hipW * 0.6, 0, 0};
        f.knee[i] = f.hip[i] + Limb(p.thigh[i], 0, s) * f.thighL;
        // The knee angle is subtracted, so a positive one folds the shin back, while a positive
        // elbow is added below and folds the forearm forward. A thigh at 0.5 with a knee at 0.8
        // leaves the shin at -0.3, slightly behind the vertical.
        f.ankle[i] = f.knee[i] + Limb(p.thigh[i] - p.knee[i], 0, s) * f.shinL;
        // The foot stays level and points forward whatever the angle of the shin.
        f.toe[i] = f.ankle[i] + V{0, 0, 5 * k};
        f.elbow[i] = f.shoulder[i] + Limb(p.arm[i], p.spread[i], s) * f.upper;
        f.hand[i] = f.elbow[i] + Limb(p.arm[i] + p.elbow[i], p.spread[i], s) * f.fore;
    }
    return f;
}

// The tool or food an activity holds in the left hand (the near hand in the
// side view).
std::string ToolOf(const std::string& act) {
    // An activity without a tool ends in the empty string, which makes Scene::Tool return at once.
    if (act == "Chop") return "axe";
    if (act == "QuarryStone") return "pick";
    if (act == "Build") return "hammer";
    if (act == "Fish") return "rod";
    if (act == "Eat") return "food";
    if (act == "Drink") return "bowl";
    return "";
}

// Collects the parts of one posed figure; nothing is painted until Paint calls each part's draw.
// The drawing functions capture copies of the view and the points, so they do not reach back into
// the scene. The order in which parts are added matters only between equal depths, because the
// sort in Paint is stable.
class Scene {
public:
    Scene(const View& v, const Figure& f, const Pose& p) : v_(v), f_(f), p_(p) {}
    std::vector<Part> parts;

    // pts must hold at least one point, since the sum is divided by its size.
    double Mean(const std::vector<V>& pts) const {
        double d = 0;
        for (V q : pts) d += v_.Depth(q);
        return d / pts.size();
    }

    void Polyline(int layer, std::vector<V> pts, double width, Rgb fill, double depthBias = 0) {
        // The bias is added to the mean depth of the points. Body passes its wanted depth minus
        // that same mean for the legs, which cancels the mean and sets the depth outright.
        double d = Mean(pts) + depthBias;
        View v = v_;
        double lw = f_.lw;
        parts.push_back({layer, d, [v, pts, width, fill, lw](cairo_t* cr, bool clear) {
                             cairo_move_to(cr, v.X(pts[0]), v.Y(pts[0]));
                             for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, v.X(pts[i]), v.Y(pts[i]));
                             Stroke(cr, clear, fill, width, lw);
                         }});
    }

    void Disc(int layer, V c, double r, Rgb fill, double depth) {
        View v = v_;
        double lw = f_.lw;
        parts.push_back({layer, depth, [v, c, r, fill, lw](cairo_t* cr, bool clear) {
                             // Two fills: much cheaper than a stroke, and
                             // hair is hundreds of these.
                             cairo_arc(cr, v.X(c), v.Y(c), r + lw * 0.5, 0, 2 * M_PI);
                             // With the outline width of 1.3 the dark disc reaches r + 0.65 and
                             // the coloured one r - 0.65, so r has to stay above 0.65.
                             Set(cr, kOutline);
                             cairo_fill(cr);
                             if (clear) return;
                             cairo_arc(cr, v.X(c), v.Y(c), r - lw * 0.5, 0, 2 * M_PI);
                             Set(cr, fill);
                             cairo_fill(cr);
                         }});
    }

    // A band along the line a-b, half as wide as wa at a and wb at b.
    void Band(int layer, V a, V b, double wa, double wb, Rgb fill, double depth, bool jagged = false) {
        // wa and wb are measured from the middle line to each side, in screen pixels. They do not
        // turn with the view, so Body and Dress work them out through Width first.
        View v = v_;
        double lw = f_.lw;
        parts.push_back({layer, depth, [v, a, b, wa, wb, fill, lw, jagged](cairo_t* cr, bool clear) {
                             double ax = v.X(a), ay = v.Y(a), bx = v.X(b), by = v.Y(b);
                             double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
                             // Two ends that fall on one spot of the screen would divide by zero.
                             // With len set to 1 the normal is almost zero and the band shrinks to
                             // a dot instead.
                             if (len < 1e-6) len = 1;
                             double nx = -dy / len, ny = dx / len;
                             cairo_move_to(cr, ax + nx * wa, ay + ny * wa);
                             cairo_line_to(cr, bx + nx * wb, by + ny * wb);
                             if (jagged) {
                                 // A fur hem.
                                 for (int i = 1; i < 6; ++i) {
                                     // t runs 2/3, 1/3, 0, -1/3, -2/3 across the end at b. The odd
                                     // steps go 3 px further along the band and the even ones do
                                     // not, which makes three points.
                                     double t = 1 - 2.0 * i / 6;
                                     double drop = i % 2 ? 3 : 0;
                                     cairo_line_to(cr, bx + nx * wb * t + dx / len * drop, by + ny * wb * t + dy / len * drop);
                                 }
                             }
                             cairo_line_to(cr, bx - nx * wb, by - ny * wb);
                             cairo_line_to(cr, ax - nx * wa, ay - ny * wa);
                             cairo_close_path(cr);
                             cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                             Fill(cr, clear, fill, lw);
                         }});
    }

    // Half the width of a body part as the view shows it. A part 11 to the side and 5.5 deep gives
    // 11 from the front, 5.5 from the side and about 11.7 at 45 degrees.
    double Width(double lateral, double depth) const { return lateral * std::fabs(v_.c) + depth * std::fabs(v_.s); }

    void Body(const std::string& act) {
        const Figure& f = f_;
        for (int i = 0; i < 2; ++i) {
            // At yaw 90 a man's right hip lies at depth -3.9 and gets the darker grey, while the
            // left lies at 3.9. From the front and the back both are close to 0 and stay light.
            bool far = v_.Depth(f.hip[i]) < -0.5;
            // A leg stands as deep as its thigh: a step towards the viewer
            // stays under the dress.
            double d = v_.Depth(f.hip[i]) + 0.25 * (v_.Depth(f.knee[i]) - v_.Depth(f.hip[i]));
            Polyline(kBody, {f.hip[i], f.knee[i], f.ankle[i]}, f.legW, far ? kShade : kLight, d - Mean({f.hip[i], f.knee[i], f.ankle[i]}));
            // The extra 0.1 sorts the foot just after its own leg, so it is painted over the
            // ankle.
            Polyline(kBody, {f.ankle[i], f.toe[i]}, f.legW * 0.8, far ? kShade : kLight, d + 0.1 - Mean({f.ankle[i], f.toe[i]}));
        }
        V waist = f.pelvis + V{0, 4 * f.k, 0};
        // The torso gets a fixed depth a little behind the middle, so that legs standing at depth
        // 0 are painted over its lower end.
        Band(kBody, f.neck, waist, Width(f.shoulderW + 1, f.chest), Width(f.hipW + 1, f.chest), kLight, -f.chest * 0.5);
        Polyline(kBody, {f.neck, f.neck + f.upHead * (3 * f.k)}, 5 * f.k, kLight,
                 -f.headR - v_.Depth(f.neck));  // under the head
        Disc(kBody, f.head, f.headR, kLight, v_.Depth(f.head) - f.headR * 0.5);
        Face();
        for (int i = 0; i < 2; ++i) {
            bool far = v_.Depth(f.shoulder[i]) < -0.5;
            Polyline(kBody, {f.shoulder[i], f.elbow[i], f.hand[i]}, f.armW, far ? kShade : kLight);
        }
        Tool(ToolOf(act));
    }

    void Face() {
        const Figure& f = f_;
        double faceDepth = v_.Depth(f.fwdHead * 1.0);
        if (faceDepth < -0.1 * f.headR && v_.c < 0.2) return;  // seen from behind
        View v = v_;
        double r = f.headR;
        V brow = f.head + f.fwdHead * (r * 0.8) + f.upHead * (r * 0.22);
        std::vector<V> eyes;
        for (int s = -1; s <= 1; s += 2) {
            V e = f.head + f.fwdHead * (r * 0.82) + V{s * r * 0.36, 0, 0};
            // Keeps the eyes on the near half of the head. At 45 degrees the two lie at about 0.83
            // r and 0.33 r and both show; in the side view they lie at 0.36 r and -0.36 r, so only
            // the left one is kept.
            if (v_.Depth(e - f.head) > 0) eyes.push_back(e);
        }
        V nose = f.head + f.fwdHead * (r * 1.02) - f.upHead * (r * 0.2);
        V mouth = f.head + f.fwdHead * (r * 0.85) - f.upHead * (r * 0.5);
        bool side = std::fabs(v_.s) > 0.5;
        bool child = f.child, woman = f.woman;
        // The added r sorts the features after the head disc, which would otherwise paint over
        // them. They are skipped when clearing, so the head disc alone does the cutting there.
        parts.push_back({kBody, v_.Depth(f.head) + r, [v, eyes, brow, nose, mouth, r, side, child, woman](cairo_t* cr, bool clear) {
                             if (clear) return;
                             Set(cr, kOutline);
                             for (V e : eyes) {
                                 // Without a new sub-path cairo_arc would draw a line from the
                                 // first eye to the second, and the fill would take it in.
                                 cairo_new_sub_path(cr);
                                 cairo_arc(cr, v.X(e), v.Y(e), std::max(1.1, r * 0.15), 0, 2 * M_PI);
                             }
                             cairo_fill(cr);
                             if (!child && !woman) {
                                 // The heavy brow of the island folk.
                                 double bw = side ? r * 0.45 : r * 0.62;
                                 cairo_move_to(cr, v.X(brow) - bw, v.Y(brow));
                                 cairo_line_to(cr, v.X(brow) + bw, v.Y(brow));
                                 cairo_set_line_width(cr, std::max(1.2, r * 0.16));
                                 cairo_stroke(cr);
                             }
                             if (side) {
                                 cairo_new_sub_path(cr);
                                 cairo_arc(cr, v.X(nose), v.Y(nose), r * 0.2, 0, 2 * M_PI);
                                 FillStroke(cr, kLight, 1.0);
                             }
                             double mw = side ? r * 0.15 : r * 0.22;
                             Set(cr, kOutline);
                             cairo_move_to(cr, v.X(mouth) - mw, v.Y(mouth));
                             cairo_line_to(cr, v.X(mouth) + mw, v.Y(mouth));
                             cairo_set_line_width(cr, 1.0);
                             cairo_stroke(cr);
                         }});
    }

    void Tool(const std::string& tool) {
        if (tool.empty()) return;
        const Figure& f = f_;
        V hand = f.hand[0];
        // toolAngle is added to the forearm's own angle: at 0 the tool continues the forearm, and
        // at a quarter turn it stands across it, as the hammer does in the Build activity. Tools
        // are held in hand 0, the left.
        double a = p_.arm[0] + p_.elbow[0] + p_.toolAngle;
        V along = Limb(a, p_.spread[0], -1);
        Rgb handle = Hex(0xa89478), stone = Hex(0x9a9a9a);
        // A small step towards the viewer, so that a tool as deep as the arm is painted over it.
        double bias = 0.6;
        if (tool == "axe" || tool == "pick" || tool == "hammer") {
            double len = (tool == "hammer" ? 12 : 20) * f.k;
            V tip = hand + along * len;
            Polyline(kBody, {hand - along * (3 * f.k), tip}, 2.6, handle, bias);
            // A quarter turn on from the handle, in the plane the arm swings in; the stone heads
            // are laid out along it.
            V across = Limb(a + M_PI / 2, p_.spread[0], -1);
            if (tool == "axe")
                Band(kBody, tip - along * (3 * f.k), tip + across * (8 * f.k), 4.5 * f.k, 2.5 * f.k, stone, v_.Depth(tip) + bias);
            else if (tool == "pick")
                Polyline(kBody, {tip - across * (7 * f.k), tip + along * (1.5 * f.k), tip + across * (7 * f.k)}, 3, stone, bias);
            else
                Band(kBody, tip - across * (3 * f.k), tip + across * (4 * f.k), 3.5 * f.k, 3.5 * f.k, stone, v_.Depth(tip) + bias);
        } else if (tool == "rod") {
            V tip = hand + along * (34 * f.k);
            Polyline(kBody, {hand - along * (4 * f.k), tip}, 2.2, handle, bias);
            View v = v_;
            // The hanging end follows the rod's angle at 6 px per radian: 1.8 px to the right at
            // the resting angle of 0.3, and 3 px to the left at -0.5, the end of a cast. The line
            // is left out when clearing, so it cuts nothing from higher layers.
            double sway = p_.toolAngle;
            parts.push_back({kBody, v_.Depth(tip) + bias, [v, tip, sway](cairo_t* cr, bool clear) {
                                 if (clear) return;
                                 // The line hangs from the tip.
                                 cairo_move_to(cr, v.X(tip), v.Y(tip));
                                 cairo_curve_to(cr, v.X(tip) - 3, v.Y(tip) + 10, v.X(tip) - 2 + sway * 8, v.Y(tip) + 24,
                                                v.X(tip) + sway * 6, v.Y(tip) + 34);
                                 cairo_set_source_rgba(cr, 0.25, 0.25, 0.25, 0.8);
                                 cairo_set_line_width(cr, 0.9);
                                 cairo_stroke(cr);
                             }});
        } else if (tool == "food") {
            Disc(kBody, hand + along * (2 * f.k), 3.6 * f.k, Hex(0xc8b090), v_.Depth(hand) + bias);
        } else if (tool == "bowl") {
            // The bowl sits midway between the hands, so it looks held only while both arms take
            // the same pose, as they do in Drink.
            V mid = (f.hand[0] + f.hand[1]) * 0.5 + along * (2 * f.k);
            Band(kBody, mid - V{0, 2.5 * f.k, 0}, mid + V{0, 2.5 * f.k, 0}, 4.5 * f.k, 3 * f.k, Hex(0xa89478),
                 v_.Depth(mid) + 3 * f.k);
        }
    }

    void Dress(int type) {
        const Figure& f = f_;
        double hem = (f.woman ? 17 : 10) * f.k * (type == 2 ? 1.25 : 1.0);
        // swing moves the hem by the mean of the two thighs, and open widens it by their
        // difference. In Walk the thighs are opposite, so swing stays 0 while a woman's plain hem
        // opens by up to 0.87 * 16.3 / 2 = 7.1 px. The opening counts as depth in Width, so it
        // shows from the side and not from the front.
        double swing = (std::sin(p_.thigh[0]) + std::sin(p_.thigh[1])) * 0.5;
        double open = std::fabs(std::sin(p_.thigh[0]) - std::sin(p_.thigh[1])) * hem * 0.5;
        V waist = f.pelvis + V{0, 5 * f.k, 0} + V{0, 0, std::sin(p_.lean) * 3};
        V bottom = f.pelvis + V{0, -hem, swing * hem};
        // In front of the thighs: only the arms come before it.
        Band(kDress, waist, bottom, Width(f.hipW + 2, f.chest + 1), Width(f.hipW + 4 * f.k, f.chest + 2 + open), kLight,
             8 * f.k, true);
        V spine = f.neck - f.pelvis;
        if (f.woman) {
            // A wrap over the chest.
            V top = f.pelvis + spine * 0.78, low = f.pelvis + spine * 0.5;
            Band(kDress, top, low, Width(f.shoulderW + 1, f.chest + 1), Width(f.shoulderW, f.chest + 1), kLight,
                 -f.chest * 0.2, type == 2);
        }
        if (type == 2 || !f.woman) {
            // A strap from the left shoulder across the chest.
            V a = f.shoulder[0] + V{0, 0, f.chest * 0.8}, b = f.pelvis + spine * 0.25 + V{f.hipW, 0, f.chest * 0.8};
            if (f.woman || type == 2) Polyline(kDress, {a, b}, 3.2 * f.k, kShade, f.chest * 0.8 - v_.Depth(a - f.pelvis) * 0.5);
        }
    }

    // Hair: tufts on the head above the hair line, and for long hair a fall
    // behind the head down over the back.
    void Hair(int type, bool childHair, Rgb colour) {
        const Figure& f = f_;
        double r = f.headR;
        // hairline is compared with the sine of a tuft's angle above the middle of the head. At
        // 0.45 the front loses the row at 15 degrees (0.26) and keeps the one at 30 degrees (0.5).
        // fall is how far hair hangs below the middle of the head; 0 draws none.
        double hairline = 0.45, fall = 0;
        bool bun = false;
        if (childHair) {
            hairline = f.woman ? 0.1 : 0.3;
            fall = f.woman ? 10 * f.k : 0;
        } else if (f.woman) {
            fall = (type == 2 ? 16 : 30) * f.k;
            hairline = 0.35;
            bun = type == 2;
        } else {
            fall = (type == 2 ? 14 : 5) * f.k;
            hairline = type == 2 ? 0.3 : 0.5;
        }
        V side{1, 0, 0};
        double tuft = std::max(1.8, 2.8 * f.k);
        // Only the tufts on the side seen: the head hides the others.
        auto seen = [&](V pnt) { return v_.Depth(pnt - f.head) > -0.35 * r || v_.Y(pnt) < v_.Y(f.head) - 0.8 * r; };
        for (int lat = -1; lat <= 5; ++lat) {
            double phi = lat * M_PI / 12;  // -15 .. 75 degrees above the middle
            // The top row's ring is only about a quarter as wide as the middle one, so 6 tufts
            // fill it instead of 16. Odd rows are turned by half a step, which sets their tufts
            // over the gaps of the next row.
            int around = lat == 5 ? 6 : 16;
            for (int lon = 0; lon < around; ++lon) {
                double th = (lon + 0.5 * (lat & 1)) * 2 * M_PI / around;
                double fz = std::cos(th) * std::cos(phi), fx = std::sin(th) * std::cos(phi), fy = std::sin(phi);
                // Leave the face free below the hair line.
                if (fz > 0.35 && fy < hairline) continue;
                // Below the middle of the head only the back keeps its tufts, which leaves the
                // cheeks free.
                if (fy < -0.1 && fz > -0.3) continue;
                V pnt = f.head + side * (fx * r * 1.05) + f.upHead * (fy * r * 1.05) + f.fwdHead * (fz * r * 1.05);
                if (!seen(pnt)) continue;
                // The remainder gives three shades, with 0, 0.09 or 0.18 of grey mixed in. The sum
                // is negative only at row -1, place 0, and that tuft lies over the face and has
                // already been skipped.
                Rgb shade = Mix(colour, Hex(0x888888), 0.18 * ((lat + lon) % 3) / 2.0);
                Disc(kHair, pnt, tuft, shade, v_.Depth(pnt));
            }
        }
        // The depth is taken a full radius behind the middle of the head. Seen from the front and
        // upright, that is -r against the head disc's -r / 2, so the head comes later and cuts the
        // bun where they overlap.
        if (bun) Disc(kHair, f.head + f.upHead * (r * 1.05) - f.fwdHead * (r * 0.55), r * 0.45, colour,
                      v_.Depth(f.head - f.fwdHead * r));
        // A woman's long hair falls 30 * 0.96 = 28.8, which gives nine rows, at 0 to 28, of seven
        // tufts each. They span 67.5 degrees to either side of the back.
        for (double d = 0; d < fall; d += 3.5) {
            for (int lon = -3; lon <= 3; ++lon) {
                double th = M_PI + lon * M_PI / 8;
                double spreadOut = 1.0 + d / (fall + 1) * 0.15;
                V pnt = f.head + side * (std::sin(th) * r * spreadOut) - f.upHead * d + f.fwdHead * (std::cos(th) * r * 0.8);
                // These tufts are not tested with seen; the body cuts them instead. The 0.2 r
                // matters for that: from the front the outermost ones lie at -0.31 r, and the
                // shift takes them to -0.51 r, just behind the head disc at -0.5 r. With less,
                // they would be painted over the face's edges.
                Disc(kHair, pnt, tuft, Mix(colour, Hex(0x888888), 0.1 * (std::abs(lon) % 2)), v_.Depth(pnt) - r * 0.2);
            }
        }
    }

    void Accessory(const std::string& what) {
        const Figure& f = f_;
        double r = f.headR;
        View v = v_;
        if (what == "bone") {
            V c = f.head + f.upHead * (r * 1.15) - f.fwdHead * (r * 0.2);
            // The added r sorts the bone after the head disc, which would otherwise cut away its
            // lower part.
            parts.push_back({kAccessory, v_.Depth(c) + r, [v, c, r](cairo_t* cr, bool clear) {
                                 if (clear) return;
                                 cairo_save(cr);
                                 cairo_translate(cr, v.X(c), v.Y(c));
                                 cairo_rotate(cr, -0.35);
                                 double l = r * 0.95, b = r * 0.26;
                                 RoundRect(cr, -l, -b * 0.6, 2 * l, b * 1.2, b * 0.6);
                                 FillStroke(cr, kCream, 1.1);
                                 for (int s = -1; s <= 1; s += 2)
                                     for (int t = -1; t <= 1; t += 2) {
                                         Ellipse(cr, s * l, t * b * 0.7, b * 0.9, b * 0.9);
                                         FillStroke(cr, kCream, 1.1);
                                     }
                                 cairo_restore(cr);
                             }});
        } else {
            // On the left side of the head, towards the viewer in the side view.
            V c = f.head + f.upHead * (r * 0.65) + V{-r * 0.8, 0, 0} + f.fwdHead * (r * 0.1);
            // With the head upright the flower is never deeper than -0.1 r, so this takes effect
            // only when the head tilts away from the viewer. From the back, a tilt of 0.4 forward
            // gives about -0.35 r, and the flower moves to the crown, where it can still be seen.
            bool hidden = v_.Depth(c - f.head) < -r * 0.3;
            if (hidden) c = f.head + f.upHead * (r * 1.1);
            parts.push_back({kAccessory, v_.Depth(c) + r, [v, c, r](cairo_t* cr, bool clear) {
                                 if (clear) return;
                                 double x = v.X(c), y = v.Y(c), pr = std::max(1.8, r * 0.3);
                                 for (int i = 0; i < 5; ++i) {
                                     double an = i * 2 * M_PI / 5;
                                     Ellipse(cr, x + std::cos(an) * pr, y + std::sin(an) * pr, pr, pr * 0.85);
                                     FillStroke(cr, Hex(0xf08ab0), 1.0);
                                 }
                                 Ellipse(cr, x, y, pr * 0.6, pr * 0.6);
                                 FillStroke(cr, kGold, 0.9);
                             }});
        }
    }

    // Where the basket stands: held in front while carrying, on the ground in
    // front while gathering, behind the member while fishing.
    bool BasketPlace(const std::string& act, V& c, double& w, int& layer, double& depth) const {
        // Basket and Item both ask here, so the load stays with its basket. When the result is
        // false the outputs are left unset, and both callers return without adding a part.
        const Figure& f = f_;
        if (act == "Carry") {
            // Measured from the pelvis, so the basket bobs with the walk. The other two places are
            // measured from the ground and stand still.
            c = f.pelvis + V{0, 9 * f.k, 12 * f.k};
            w = 11 * f.k;
            layer = kBasket;
            depth = v_.Depth(c) + 4;
            return true;
        }
        if (act == "GatherFruit") {
            c = V{0, 6 * f.k, 14 * f.k};
            w = 11 * f.k;
            layer = kBasket;
            depth = v_.Depth(c) + 2;
            return true;
        }
        if (act == "Fish") {
            c = V{0, 6 * f.k, -16 * f.k};
            w = 11 * f.k;
            // This layer is the lowest, so nothing cuts the basket's own picture; the body's
            // picture is cut instead where the basket is nearer. Seen from behind, a man's basket
            // lies at depth 16, and the hole it makes in the body lets it show.
            layer = kBasketBehind;
            depth = v_.Depth(c);
            return true;
        }
        return false;
    }

    void Basket(const std::string& act) {
        V c;
        double w, depth;
        int layer;
        if (!BasketPlace(act, c, w, layer, depth)) return;
        View v = v_;
        parts.push_back({layer, depth, [v, c, w](cairo_t* cr, bool clear) {
                             // c is the middle of the basket and w half the width of its rim; the
                             // base is three quarters as wide as the rim.
                             double x = v.X(c), y = v.Y(c), h = w * 0.9;
                             cairo_move_to(cr, x - w, y - h * 0.5);
                             cairo_line_to(cr, x + w, y - h * 0.5);
                             cairo_line_to(cr, x + w * 0.75, y + h * 0.5);
                             cairo_line_to(cr, x - w * 0.75, y + h * 0.5);
                             cairo_close_path(cr);
                             Fill(cr, clear, Hex(0xb07a3c), 1.3);
                             if (clear) return;
                             // Wicker rows.
                             Set(cr, Hex(0x6e4620));
                             cairo_set_line_width(cr, 1);
                             for (int i = 1; i < 3; ++i) {
                                 double yy = y - h * 0.5 + h * i / 3;
                                 // The rows are shortened to follow the taper. The sides draw in
                                 // by w / 4 over the full height, so the row a third of the way
                                 // down loses w / 12 at each end, plus 1 px to stay clear of the
                                 // outline.
                                 double ww = w - (w * 0.25) * i / 3;
                                 cairo_move_to(cr, x - ww + 1, yy);
                                 cairo_line_to(cr, x + ww - 1, yy);
                             }
                             cairo_stroke(cr);
                             Ellipse(cr, x, y - h * 0.5, w, 2);
                             FillStroke(cr, Hex(0xc89858), 1.1);
                         }});
    }

    // What the basket holds, heaped above its rim.
    void Item(const std::string& act, const std::string& item) {
        V c;
        double w, depth;
        int layer;
        if (!BasketPlace(act, c, w, layer, depth)) return;
        // Holds for LeftUp, where the cosine is about -0.71, and for Up, where it is -1.
        if (v_.c < -0.5) {
            // Seen from behind the body hides the basket: the load shows
            // over the shoulder instead.
            c = f_.shoulder[0] + V{0, 2 * f_.k, 0};
            // Far beyond the depths a figure of this size reaches, so no part sorted later can cut
            // the load.
            depth = 1000;
        }
        View v = v_;
        parts.push_back({kItem, depth + 1, [v, c, w, item](cairo_t* cr, bool clear) {
                             if (clear) return;
                             // The basket is 0.9 * w high, so its rim lies 0.45 * w above its
                             // middle. DrawItem heaps the load upwards from there.
                             double x = v.X(c), rim = v.Y(c) - w * 0.45;
                             DrawItem(cr, item, x, rim, w);
                         }});
    }

    static void DrawItem(cairo_t* cr, const std::string& item, double x, double rim, double w) {
        auto blob = [&](double dx, double dy, double rx, double ry, uint32_t colour) {
            Ellipse(cr, x + dx, rim + dy, rx, ry);
            FillStroke(cr, Hex(colour), 1.0);
        };
        // The item shapes are written for a man's basket, whose w is 11. A child's w of 6.6 gives
        // u = 0.6 and shrinks the load to match.
        double u = w / 11;
        if (item == "Banana") {
            for (int i = -1; i <= 1; ++i) {
                cairo_save(cr);
                cairo_translate(cr, x + i * 4 * u, rim - 2 * u);
                cairo_rotate(cr, i * 0.4);
                // Two arcs of the same radius with centres 2 * u apart, the second run backwards,
                // close into a crescent.
                cairo_arc(cr, 0, 4 * u, 6 * u, M_PI * 1.15, M_PI * 1.85);
                cairo_arc_negative(cr, 0, 6 * u, 6 * u, M_PI * 1.8, M_PI * 1.2);
                cairo_close_path(cr);
                FillStroke(cr, Hex(0xf4d84a), 1.0);
                cairo_restore(cr);
            }
        } else if (item == "Coco") {
            blob(-4 * u, -2 * u, 4 * u, 4 * u, 0x7a4e2a);
            blob(4 * u, -2 * u, 4 * u, 4 * u, 0x6a4222);
            blob(0, -5 * u, 4 * u, 4 * u, 0x8a5a32);
        } else if (item == "Wood") {
            for (int i = 0; i < 3; ++i) {
                RoundRect(cr, x - 9 * u, rim - 3 * u - i * 3.5 * u + (i == 1 ? 0 : 0), 18 * u, 3.5 * u, 1.5 * u);
                FillStroke(cr, Hex(i % 2 ? 0x9a6a38 : 0x8a5a2c), 1.0);
            }
        } else if (item == "Stone") {
            blob(-4 * u, -2 * u, 4.5 * u, 3.5 * u, 0x9a9a9a);
            blob(4 * u, -2 * u, 4 * u, 3.2 * u, 0x858585);
            blob(0, -5 * u, 4 * u, 3.5 * u, 0xb0b0b0);
        } else if (item == "Fish") {
            for (int i = -1; i <= 1; i += 2) {
                // The right-hand fish lies 2 * u higher than the left. The tail's start repeats
                // this offset, so the two must be changed together.
                blob(i * 3 * u, -3 * u - (i > 0 ? 2 * u : 0), 6 * u, 2.6 * u, 0x7aa0c0);
                cairo_move_to(cr, x + i * 3 * u + 6 * u, rim - 3 * u - (i > 0 ? 2 * u : 0));
                cairo_rel_line_to(cr, 3 * u, -2.5 * u);
                cairo_rel_line_to(cr, 0, 5 * u);
                cairo_close_path(cr);
                FillStroke(cr, Hex(0x6a90b0), 1.0);
            }
        } else if (item == "Bread") {
            blob(-3 * u, -2 * u, 5 * u, 3 * u, 0xd8a860);
            blob(3 * u, -4 * u, 5 * u, 3 * u, 0xc89850);
        } else if (item == "Corn") {
            for (int i = -1; i <= 1; ++i) blob(i * 4 * u, -4 * u, 2.2 * u, 5 * u, 0xf0c838);
            blob(0, -1 * u, 7 * u, 2 * u, 0x7aa040);
        } else if (item == "Grass") {
            Set(cr, Hex(0x5a9a3a));
            cairo_set_line_width(cr, 2);
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(cr, x + i * 2 * u, rim);
                cairo_line_to(cr, x + i * 3 * u, rim - (7 + (i % 2) * 3) * u);
            }
            cairo_stroke(cr);
        } else if (item == "Skines") {
            RoundRect(cr, x - 9 * u, rim - 6 * u, 18 * u, 6 * u, 2.5 * u);
            FillStroke(cr, Hex(0xa07040), 1.0);
            for (int i = -1; i <= 1; ++i) blob(i * 5 * u, -3 * u, 1.3 * u, 1 * u, 0x5a3a1a);
        } else if (item == "Gems") {
            uint32_t cs[] = {0x50c0e0, 0xe05070, 0x70e070};
            for (int i = -1; i <= 1; ++i) {
                double gx = x + i * 5 * u, gy = rim - 4 * u - (i == 0 ? 2 * u : 0);
                cairo_move_to(cr, gx, gy - 4 * u);
                cairo_line_to(cr, gx + 3 * u, gy);
                cairo_line_to(cr, gx, gy + 3 * u);
                cairo_line_to(cr, gx - 3 * u, gy);
                cairo_close_path(cr);
                FillStroke(cr, Hex(cs[i + 1]), 1.0);
            }
        } else if (item == "Eggs") {
            blob(-4 * u, -3 * u, 3 * u, 4 * u, 0xf6f0dc);
            blob(4 * u, -3 * u, 3 * u, 4 * u, 0xeee4c8);
            blob(0, -5 * u, 3 * u, 4 * u, 0xfaf6ea);
        } else {  // Meal: a roast leg
            // This branch also takes every name not matched above, an empty one included; no error
            // is raised for it.
            blob(-1 * u, -4 * u, 6 * u, 4 * u, 0xa0522d);
            RoundRect(cr, x + 4 * u, rim - 5 * u, 6 * u, 2 * u, 1 * u);
            FillStroke(cr, kCream, 1.0);
        }
    }

private:
    View v_;
    // A reference, unlike the view and pose beside it: the Figure must outlive the Scene, as it
    // does in Paint, where it is declared first.
    const Figure& f_;
    Pose p_;
};

} // namespace

// Gives the joint angles, in radians, for frame i of n. Angles that a branch does not set keep the
// values a new Pose has, and an activity not named here gets those throughout without an error.
// bob is in pixels and lifts or lowers the whole figure.
Pose PoseAt(const std::string& act, bool woman, bool child, int i, int n) {
    Pose p;
    // Dividing by n rather than n - 1 stops the last frame one step short of the start, so the
    // loop does not show the same pose twice: with 8 frames t ends at 0.875. An n of 0 gives t =
    // 0.
    double t = n > 0 ? double(i) / n : 0;
    double w = Wave(t);
    // The legs swing against each other, and the one behind bends its knee. With amp 0.45, at t =
    // 0.25 the left thigh is 0.45 forward, the right one 0.45 back with its knee at 0.7, and the
    // body is 1.5 px lower. It sinks twice per cycle, once for each stride.
    auto walkLegs = [&](double amp) {
        p.thigh[0] = amp * w;
        p.thigh[1] = -amp * w;
        p.knee[0] = w < 0 ? -w * 0.7 : 0.1;
        p.knee[1] = w > 0 ? w * 0.7 : 0.1;
        p.bob = -std::fabs(w) * 1.5;
    };
    if (act == "Walk") {
        walkLegs(0.45);
        // Each arm swings against the leg on its own side.
        p.arm[0] = -0.4 * w;
        p.arm[1] = 0.4 * w;
        p.elbow[0] = p.elbow[1] = 0.3;
    } else if (act == "Carry") {
        // Walks as in Walk (the hair and accessory are the walking ones),
        // holding the basket in front with both arms.
        walkLegs(0.45);
        for (int s = 0; s < 2; ++s) {
            p.arm[s] = 0.55;
            p.elbow[s] = 0.9;
            p.spread[s] = 0.05;
        }
    } else if (act == "Stamp" || act == "SuckDummy") {
        // Standing, breathing; halfway a foot stamps once.
        p.bob = 0.6 * Wave(t * 2);
        p.arm[0] = p.arm[1] = 0.08;
        p.elbow[0] = p.elbow[1] = 0.2;
        // Half a sine wave between t 0.45 and 0.65, peaking at 0.55 and 0 at both ends, so the
        // foot leaves and meets the ground without a jump. At the peak the thigh is 0.6 forward
        // and the shin hangs at 0.6 - 1.0 = -0.4.
        double stamp = t > 0.45 && t < 0.65 ? std::sin((t - 0.45) / 0.2 * M_PI) : 0;
        p.thigh[0] = 0.6 * stamp;
        p.knee[0] = 1.0 * stamp;
        p.bob += -stamp * 0.5;
        if (act == "SuckDummy") {
            p.arm[0] = 0.5;
            // With the arm at 0.5 the forearm points to 2.8, almost straight up, which brings the
            // hand to the face.
            p.elbow[0] = 2.3;
            p.spread[0] = 0.0;
            p.head = 0.1 * Wave(t);
        }
    } else if (act == "Eat") {
        double m = Bump(t);  // food to the mouth and back
        // At m = 1 the arm is at 0.55 and the elbow at 2.5, so the forearm points to 3.05, nearly
        // straight up. The spread of -0.4 brings the hand in from the shoulder to the mouth.
        p.arm[0] = 0.25 + 0.3 * m;
        p.elbow[0] = 0.6 + 1.9 * m;
        p.spread[0] = 0.05 - 0.45 * m;  // in towards the mouth
        p.arm[1] = 0.15;
        p.elbow[1] = 0.4;
        p.head = 0.15 * m;
    } else if (act == "Drink") {
        double m = Bump(t);
        for (int s = 0; s < 2; ++s) {
            // Both arms get the same angles because Tool hangs the bowl between the hands.
            p.arm[s] = 0.35 + 0.55 * m;
            p.elbow[s] = 0.9 + 1.5 * m;
            p.spread[s] = -0.3;  // both hands on the bowl
        }
        p.head = -0.35 * m;
        p.toolAngle = 0;
    } else if (act == "Chop" || act == "QuarryStone") {
        // Raise slowly behind the head, strike fast, hold.
        double up = t < 0.55 ? Bump(t / 1.1) : t < 0.7 ? 1 - (t - 0.55) / 0.15 : 0;
        // up climbs along the first half of a Bump and reaches 1 at t = 0.55, drops straight to 0
        // at 0.7 and stays there for the hold. low is the arm's angle at the strike: the smaller
        // value and the deeper lean below make the pick hit lower than the axe.
        double low = act == "QuarryStone" ? 0.5 : 0.85;
        for (int s = 0; s < 2; ++s) {
            p.arm[s] = low + (2.9 - low) * up;
            p.elbow[s] = 0.3 + 0.4 * up;
            p.spread[s] = 0.05;
        }
        // Sets the tool almost square to the forearm. At the top of the swing the forearm is at
        // 2.9 + 0.7 = 3.6, past straight up, so the tool's head hangs behind the member.
        p.toolAngle = M_PI / 2 - 0.2;
        p.lean = (1 - up) * (act == "QuarryStone" ? 0.45 : 0.25) - up * 0.1;
        p.thigh[0] = 0.3;
        p.thigh[1] = -0.15;
        p.knee[0] = 0.3;
        p.bob = -1.5 * (1 - up);
    } else if (act == "Build") {
        double m = Bump(t);
        p.lean = 0.35;
        p.thigh[0] = 0.5;
        p.knee[0] = 0.8;
        p.thigh[1] = -0.2;
        p.knee[1] = 0.6;
        // The pelvis comes down to suit the bent legs, which stay fixed here; only the hammering
        // arm moves.
        p.bob = -4;
        p.arm[0] = 0.6 + 1.3 * m;
        p.elbow[0] = 0.5 + 0.4 * m;
        p.toolAngle = M_PI / 2;
        p.arm[1] = 0.6;
        p.elbow[1] = 0.3;
    } else if (act == "GatherFruit") {
        // Reach up to pick, then bend to drop it into the basket.
        double reach = t < 0.5 ? std::sin(t * 2 * M_PI) : 0;
        // reach fills the first half of the cycle and bend the second, and both are 0 where they
        // meet, so the pose passes through standing without a jump. At t = 0.25 the left arm is at
        // 3.0, nearly straight up; at 0.75 it is at 0.8 while the body leans 0.7.
        double bend = t >= 0.5 ? std::sin((t - 0.5) * 2 * M_PI) : 0;
        p.arm[0] = 0.2 + 2.8 * reach + 0.6 * bend;
        p.elbow[0] = 0.2;
        p.arm[1] = 0.1 + 0.5 * bend;
        p.lean = 0.7 * bend;
        p.thigh[0] = p.thigh[1] = 0.5 * bend;
        p.knee[0] = p.knee[1] = 0.9 * bend;
        p.bob = -6 * bend + 2 * reach;
        p.head = -0.3 * reach;
    } else if (act == "Curtsey") {
        double m = Bump(t);
        p.lean = 0.75 * m;
        p.head = 0.2 * m;
        // Only a woman bends her legs; a man bows from the waist with straight ones.
        if (woman) {
            p.thigh[0] = 0.35 * m;
            p.knee[0] = 0.7 * m;
            p.thigh[1] = -0.2 * m;
            p.knee[1] = 0.5 * m;
            p.bob = -3 * m;
        }
        p.arm[0] = p.arm[1] = 0.25 * m;
        p.spread[0] = p.spread[1] = 0.1 + 0.3 * m;
    } else if (act == "Intercourse") {
        // A happy little dance: hop with both arms waving up.
        double hop = std::fabs(Wave(t * 2));
        // hop is the absolute value of two full waves, so the figure leaves the ground four times
        // per cycle.
        p.bob = 3 * hop;
        for (int s = 0; s < 2; ++s) {
            // The half cycle added for the second arm makes the two sway in opposite directions.
            p.arm[s] = 2.4 + 0.3 * Wave(t * 2 + s * 0.5);
            p.elbow[s] = 0.4;
            p.spread[s] = 0.5;
            p.thigh[s] = 0.25 * hop;
            p.knee[s] = 0.5 * hop;
        }
    } else if (act == "Fish") {
        // Rod held out over the water; a woman casts it anew on each cycle.
        double twitch = 0.08 * Wave(t * (woman ? 3 : 2));
        // Bump is given only the first half of its range, so cast climbs from 0 to 1 by t = 0.35
        // and then drops at once to 0. The arms go back to 2.5 and snap forward to 0.9, give or
        // take the twitch.
        double cast = woman && t < 0.35 ? Bump(t / 0.35 * 0.5) : 0;
        for (int s = 0; s < 2; ++s) {
            p.arm[s] = 0.9 + 1.6 * cast + twitch;
            p.elbow[s] = 0.5;
            p.spread[s] = 0.05;
        }
        p.toolAngle = 0.3 - 0.8 * cast;
        p.thigh[0] = 0.25;
        p.thigh[1] = -0.1;
    }
    // Build scales the limbs but adds bob in plain pixels, so a child's bob is brought down here
    // by the same 0.6 as its body.
    if (child) p.bob *= 0.6;
    return p;
}

// Nothing is drawn until both the direction and the layer have been accepted; on failure error is
// set and the surface is untouched. The surface needs an alpha channel, since the cut-outs are
// made by clearing pixels to transparent.
bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error) {
    double yaw;
    if (!YawOf(e.Arg("dir"), yaw)) {
        error = "unknown direction '" + e.Arg("dir") + "'";
        return false;
    }
    std::string layer = e.Arg("layer", "body"), act = e.Arg("act");
    bool woman = e.Arg("sex") == "woman", child = e.IntArg("child", 0) != 0;
    auto hot = e.ListArg("hot", 2, 0);
    // Height 0 therefore lands at hot[1] + 50. The middle of an upright man's head, 81.5 up, comes
    // out 31.5 px above the hot spot.
    View v{std::cos(yaw), std::sin(yaw), hot[0], hot[1] + 50};  // the feet: 50 px below the hot spot
    Pose p = PoseAt(act, woman, child, frame, frames);
    Figure f = Build(p, woman, child);
    Scene s(v, f, p);
    int own;
    if (layer == "body") {
        own = kBody;
    } else if (layer == "dress") {
        own = kDress;
    } else if (layer == "hair") {
        own = kHair;
    } else if (layer == "bone" || layer == "flower") {
        own = kAccessory;
    } else if (layer == "basket") {
        // Must agree with the layer BasketPlace gives for the same activity; otherwise the
        // basket's part would not match own and would not be painted.
        own = act == "Fish" ? kBasketBehind : kBasket;
    } else if (layer == "item") {
        own = kItem;
    } else {
        error = "unknown layer '" + layer + "'";
        return false;
    }
    // Every layer's parts, so each can be cut where a lower layer stands in
    // front of it.
    s.Body(act);
    // A child wears no dress, so the dress layer of a child comes out empty.
    if (!child) s.Dress(e.IntArg("type", 1));
    s.Basket(act);
    // The load, the hair and the accessory join the list only when their own picture is drawn, so
    // they never cut one another. Body, dress and basket do the cutting.
    if (layer == "item") s.Item(act, e.Arg("item"));
    if (layer == "hair") {
        Rgb colour = child ? (woman ? Hex(0x6a4020) : Hex(0x4a3018)) : kLight;
        s.Hair(e.IntArg("type", 1), child, colour);
    }
    if (own == kAccessory) s.Accessory(layer);
    // Far parts come first, so nearer ones cover them. The sort has to be stable: from the front
    // both hips of a standing figure have the same depth, and the order in which the parts were
    // added then decides.
    std::stable_sort(s.parts.begin(), s.parts.end(), [](const Part& a, const Part& b) { return a.depth < b.depth; });
    for (const Part& part : s.parts) {
        if (part.layer == own) {
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            part.draw(cr, false);
        } else if (part.layer < own) {
            // Erases only what is already there, the farther parts of the wanted layer. Nearer
            // parts of that layer come later and paint over the hole. Parts of higher layers are
            // passed over, since the cut is made in their own pictures.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            part.draw(cr, true);
        }
        // A path left over from one part would be joined by a line to the next part's first
        // cairo_arc.
        cairo_new_path(cr);
    }
    // Puts the operator back to OVER, so that later drawing on this context does not erase.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return true;
}

} // namespace poses
