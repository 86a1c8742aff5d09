/*
 * Builds the ships of the design table and checks them as the game will use them: named parts,
 * measures, guns, sails, the two JSON descriptions and the glTF model. Designs are read once,
 * while ForEachShip builds each ship afresh and hands it to a check. A built ship has x to
 * starboard, y along its length and z up from the waterline. The written files turn these axes, so
 * some tests convert them back or expect other signs.
 */
#include "bake/ships/files.h"
#include "core/files.h"
#include "core/json.h"
#include "core/text.h"
#include "model/eco.h"
#include "model/tables.h"

#include <gmock/gmock.h>
#include <tiny_gltf.h>

#include <algorithm>

namespace Korvane::Shipwright {
namespace {

const std::vector<Design>& Designs() {
    // Read at the first call and kept until the program ends, so references and iterators into it
    // stay good.
    static const auto designs = ReadDesigns(ReadFile(SHIP_TABLE));
    return designs;
}

// Null when the ship has no such part. The pointer leads into the ship's own list, so it must not
// outlive the ship.
const Part* PartNamed(const Ship& ship, std::string_view name) {
    const auto found = std::ranges::find(ship.parts, name, &Part::name);
    return found == ship.parts.end() ? nullptr : &*found;
}

void ForEachShip(const std::function<void(const Ship&)>& check) {
    for (const Design& design : Designs()) {
        // Names the model in any failure. An ASSERT inside a check leaves the check for that ship
        // only, and the loop goes on to the next.
        SCOPED_TRACE(design.model);
        check(BuildShip(design));
    }
}

TEST(Shipwright, EveryClassHasAModelWithItsGunPlaces) {
    for (const auto& shipClass : Eco::Ships()) {
        SCOPED_TRACE(shipClass.id);
        // A class finds its design through Eco::Model and not by its own id.
        const auto design = std::ranges::find(Designs(), Eco::Model(shipClass.id), &Design::model);
        ASSERT_NE(design, Designs().end());
        const Ship ship = BuildShip(*design);
        const auto& spec = *Tables::Ship(shipClass.id);
        // At least as many places as guns: a model may have some to spare, but a gun without a
        // place would have nowhere to stand.
        EXPECT_GE(Count(ship.starboardGuns), spec.side);
        EXPECT_GE(Count(ship.bowGuns), spec.bow);
        EXPECT_GE(Count(ship.sternGuns), spec.stern);
        // Checked both ways: an oared class must have oars and any other must not.
        EXPECT_EQ(PartNamed(ship, "oars_port") != nullptr, Eco::IsOared(shipClass.id));
    }
}

TEST(Shipwright, ModelsHaveTheNamedPartsWithinTheTriangleBudget) {
    ForEachShip([](const Ship& ship) {
        for (const char* name :
             {"hull_lower", "hull_port", "hull_starboard", "hull_bow", "hull_stern", "stern_cap",
              "deck", "bulwark", "stern_lanterns", "mainmast", "ensign__mast", "ensign__flag",
              "figurehead", "helm_wheel", "anchor", "rudder"}) {
            ASSERT_TRUE(PartNamed(ship, name)) << name;
        }
        const Bounds side = PartNamed(ship, "hull_starboard")->surface.Measure();
        const Bounds bottom = PartNamed(ship, "hull_lower")->surface.Measure();
        // The whole starboard side lies to the right of the centreline.
        EXPECT_GT(side.low.x, 0);
        // The lower hull crosses the waterline at z = 0: its top is above it, and its lowest point
        // lies exactly the draught below.
        EXPECT_GT(bottom.high.z, 0);
        EXPECT_FLOAT_EQ(bottom.low.z, -ship.design.draught);

        int triangles = 0;
        for (const Part& part : ship.parts) {
            // Three indices make a triangle.
            triangles += Count(part.surface.indices) / 3;
            for (const Vertex& vertex : part.surface.vertices) {
                ASSERT_TRUE(IsFinite(vertex.position)) << part.name;
                // Normals must have unit length. One of a triangle without area would have none,
                // or not be a number.
                ASSERT_NEAR(Length(vertex.normal), 1, 0.01) << part.name;
            }
        }
        EXPECT_THAT(triangles, testing::AllOf(testing::Ge(3000), testing::Le(12000)));
    });
}

TEST(Shipwright, OnlyTheHullIsNamedHullAndItsFirstDarkPartIsDry) {
    ForEachShip([](const Ship& ship) {
        bool metDarkPart = false;
        for (const Part& part : ship.parts) {
            const std::string name = NodeName(ship.design, part);
            const Bounds bounds = part.surface.Measure();
            if (Contains(name, "hull")) {
                // Whatever sticks out further than 0.2 beyond half the beam must not have "hull"
                // in its name.
                EXPECT_LT(bounds.high.x, ship.design.beam / 2 + 0.2f) << name;
            }
            // std::exchange gives the old flag and sets it, and it runs only for a part with this
            // ending. So just the first dark part, in the order of the list, is held to lie above
            // the water.
            if (name.ends_with("__hull_lo") && !std::exchange(metDarkPart, true)) {
                EXPECT_GT(bounds.low.z, 0) << name;
            }
        }
    });
}

TEST(Shipwright, SailsHangFromHeadToFootAndOarsNameTheirPivots) {
    ForEachShip([](const Ship& ship) {
        for (const Sail& sail : ship.sails) {
            float drop = 0;
            for (const Vertex& vertex : PartNamed(ship, sail.name)->surface.vertices) {
                // uv.y is 0 along the head and 1 along the foot, and rows between count for
                // nothing. Two head corners at 12 and two foot corners at 5 give 24 - 10 = 14, and
                // a sail hung upside down would give -14.
                drop += vertex.position.z * (vertex.uv.y == 0 ? 1 : vertex.uv.y == 1 ? -1 : 0);
                ASSERT_GT(vertex.position.z, ship.design.freeboard / 2) << sail.name;
            }
            EXPECT_GT(drop, 0) << sail.name;
            // A headsail has no yard, and a sail of any other kind must have one named after it.
            EXPECT_EQ(PartNamed(ship, sail.name + "_yard") == nullptr,
                      sail.kind == SailKind::Headsail);
        }
        if (const Part* oars = PartNamed(ship, "oars_port")) {
            for (const Vertex& vertex : oars->surface.vertices) {
                // The oars keep their pivots in the texture coordinates: uv.x is the place along
                // the ship, close to the vertex's own, and uv.y the distance from the centreline,
                // outside the hull's side.
                ASSERT_NEAR(vertex.uv.x, vertex.position.y, 0.2);
                ASSERT_GT(vertex.uv.y, ship.design.beam / 2);
            }
        }
    });
}

TEST(Shipwright, UpperSailsHaveTheirFeetLacedToTheYardBelow) {
    int laced = 0;
    ForEachShip([&laced](const Ship& ship) {
        const Json parts = ParseJson(PartsJson(ship));
        for (const Json& entry : parts["sails"]) {
            // Only a sail laced to a yard below has these entries.
            if (!entry.contains("foot_a")) continue;
            ++laced;
            const std::string name = entry["name"];
            // The clews: the corners of its foot.
            std::array<Vec3, 2> clews;
            for (const Vertex& vertex : PartNamed(ship, name)->surface.vertices) {
                // The comparison picks the slot: the corner with uv.x of 0 goes to clews[0] and
                // the one with 1 to clews[1], matching foot_a and foot_b below.
                if (vertex.uv.y == 1 && (vertex.uv.x == 0 || vertex.uv.x == 1))
                    clews[vertex.uv.x == 1] = vertex.position;
            }
            // True when the point lies in the box around some yard, grown by 0.3 on every side.
            const auto onAYard = [&ship](Vec3 point) {
                return std::ranges::any_of(ship.parts, [point](const Part& part) {
                    const Bounds box = part.surface.Measure();
                    return part.name.ends_with("_yard") &&
                           glm::all(
                               glm::lessThan(glm::abs(point - box.Center()), box.Half() + 0.3f));
                });
            };
            for (const int end : {0, 1}) {
                const auto numbers =
                    entry[end == 0 ? "foot_a" : "foot_b"].get<std::vector<float>>();
                // Written with x to port and z down.
                const Vec3 point(-numbers[0], numbers[1], -numbers[2]);
                EXPECT_TRUE(onAYard(point)) << name << " " << end;
                // The cloth bellies a little ahead of its spar.
                EXPECT_LT(Distance(point, clews[end]), 1) << name << " " << end;
            }
        }
    });
    // The checks above pass over sails without a laced foot, so they would also succeed if no sail
    // had one.
    EXPECT_GT(laced, 20);
}

TEST(Shipwright, BothDescriptionsHoldTheSameGunsInSortedOrder) {
    ForEachShip([](const Ship& ship) {
        const Json parts = ParseJson(PartsJson(ship));
        const Json geometry = ParseJson(HitGeometryJson(ship));
        EXPECT_EQ(parts["gunports"], geometry["gunports"]);
        EXPECT_EQ(parts["endguns"], geometry["endguns"]);
        // The default order applied to the ids, so the guns are listed the same way at each bake.
        EXPECT_TRUE(std::ranges::is_sorted(ship.starboardGuns, {}, &GunPlace::id));
        for (const Json& port : parts["gunports"])
            EXPECT_GT(port["pos"][2], 0.8) << port["id"];

        const Json& mesh = geometry["hullmesh"];
        // The indices are one flat list, three to a triangle, with one group for each triangle.
        EXPECT_EQ(mesh["tris"].size(), 3 * mesh["tri_group"].size());
        // The vertices are a flat list too, three numbers each. Twelve numbers make 4 vertices, so
        // the greatest index allowed is 3.
        EXPECT_LT(std::ranges::max(mesh["tris"].get<std::vector<size_t>>()),
                  mesh["verts"].size() / 3);
    });
}

TEST(Shipwright, ModelFileIsGltfWithYUpAndTheBowForward) {
    const std::string file =
        ModelGlb(BuildShip(*std::ranges::find(Designs(), "galleon", &Design::model)));
    tinygltf::Model model;
    std::string error;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    // Errors and warnings go into the same string, which is shown if loading fails.
    ASSERT_TRUE(
        tinygltf::TinyGLTF().LoadBinaryFromMemory(&model, &error, &error, bytes, file.size()))
        << error;
    // The least x, y and z of a mesh, which the file states with its positions, so no vertex needs
    // to be read.
    const auto lowCorner = [&](std::string_view name) {
        const auto mesh = std::ranges::find(model.meshes, name, &tinygltf::Mesh::name);
        return model.accessors.at(mesh->primitives.at(0).attributes.at("POSITION")).minValues;
    };
    EXPECT_EQ(model.nodes.at(0).name, "ship_galleon");
    // In the file z points forward, so the whole figurehead lies more than 19 ahead of the origin.
    EXPECT_GT(lowCorner("ship_galleon_figurehead")[2], 19);
    // Here y is up.
    EXPECT_GT(lowCorner("ship_galleon_main_topsail")[1], 15);
    // With y up and z forward, x points to port, the opposite of the built ship's x. The port side
    // is therefore the positive one.
    EXPECT_GT(lowCorner("ship_galleon_hull_port__hull")[0], 0);
}

TEST(Shipwright, BadTableIsRefused) {
    // All three are well-formed JSON, so the refusal has to come from reading the designs and not
    // from the parser.
    for (const char* table :
         {R"([{"model": "raft"}])", R"([{"like": "ark"}])", R"([{"beam": "x"}])"}) {
        EXPECT_THROW(ReadDesigns(table), ParseError) << table;
    }
}

}  // namespace
}  // namespace Korvane::Shipwright
