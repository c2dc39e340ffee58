/**
 * Entry of the behaviour pack's script: ties the combat rules to the game.
 * Every tick it follows each player's held item and redraws the charge bar
 * when it changes; a swing restarts the charge; a melee hit by a player gets
 * the damage its charge allows and, when it qualifies, sweeps the mobs
 * around the struck one. The rules themselves live in the other modules.
 */
import {
  Entity,
  EntityDamageCause,
  EntitySwingSource,
  EquipmentSlot,
  ItemStack,
  Player,
  system,
  world,
} from "@minecraft/server";
import { attackSpeedOf, isSword, SWORD_ATTACK_SPEED } from "./attack_speed.js";
import { barStayTicks, barUpdate } from "./charge_bar.js";
import { SWEEP_PARTICLE, SWEEP_SOUND } from "./resource_ids.js";
import { type ChargeState, cooldownTicks, indicatorCharge, newChargeState, noteHeldItem, noteHit, noteSwing } from "./charge.js";
import { type DamageEnchantments, enchantmentBonus, NO_ENCHANTMENTS, scaledDamage, type TargetKind } from "./damage.js";
import {
  canSweep,
  horizontalDirection,
  SWEEP_KNOCKBACK,
  sweepDamage,
  sweepParticleLocation,
  sweepTargets,
  type SweepCandidate,
} from "./sweep.js";

const PLAYER_HEIGHT = 1.8;
/** Radius searched for mobs around the struck one; the rules pick from these. */
const SWEEP_SEARCH_RADIUS = 5;
/** This edition has no Sweeping Edge, so a sweep deals the plain 1 damage. */
const SWEEPING_EDGE_LEVEL = 0;

interface PlayerCombat {
  charge: ChargeState;
  holdingSword: boolean;
  enchantments: DamageEnchantments;
  shownTitle: string | undefined;
}

const combatByPlayer = new Map<string, PlayerCombat>();
/** Mobs being hurt by a sweep right now: their hurt events are not new hits. */
const sweepVictims = new Set<string>();

function mainHandItem(player: Player): ItemStack | undefined {
  return player.getComponent("minecraft:equippable")?.getEquipment(EquipmentSlot.Mainhand);
}

function enchantmentLevel(item: ItemStack, id: string): number {
  return item.getComponent("minecraft:enchantable")?.getEnchantment(id)?.level ?? 0;
}

function damageEnchantments(item: ItemStack | undefined): DamageEnchantments {
  if (item === undefined) return NO_ENCHANTMENTS;
  return {
    sharpness: enchantmentLevel(item, "sharpness"),
    smite: enchantmentLevel(item, "smite"),
    baneOfArthropods: enchantmentLevel(item, "bane_of_arthropods"),
  };
}

function holdsSword(item: ItemStack | undefined): boolean {
  return item !== undefined && (isSword(item.typeId) || item.hasTag("minecraft:is_sword"));
}

function attackSpeedOfItem(item: ItemStack | undefined): number {
  return holdsSword(item) ? SWORD_ATTACK_SPEED : attackSpeedOf(item?.typeId);
}

function combatOf(player: Player, nowTick: number): PlayerCombat {
  let combat = combatByPlayer.get(player.id);
  if (combat === undefined) {
    const item = mainHandItem(player);
    combat = {
      charge: newChargeState(nowTick, item?.typeId, attackSpeedOfItem(item)),
      holdingSword: holdsSword(item),
      enchantments: damageEnchantments(item),
      shownTitle: undefined,
    };
    combatByPlayer.set(player.id, combat);
  }
  return combat;
}

function followPlayer(player: Player, nowTick: number): void {
  const combat = combatOf(player, nowTick);
  const item = mainHandItem(player);
  noteHeldItem(combat.charge, nowTick, item?.typeId, attackSpeedOfItem(item));
  // Enchantments can change without the item changing kind (an anvil).
  combat.holdingSword = holdsSword(item);
  combat.enchantments = damageEnchantments(item);

  const charge = indicatorCharge(combat.charge, nowTick);
  const title = barUpdate(combat.shownTitle, charge);
  if (title === undefined) return;
  const ticksToFull = (1 - charge) * cooldownTicks(combat.charge.attackSpeed);
  player.onScreenDisplay.setTitle(title, {
    fadeInDuration: 0,
    stayDuration: barStayTicks(ticksToFull),
    fadeOutDuration: 0,
  });
  combat.shownTitle = title;
}

function targetKind(entity: Entity): TargetKind {
  const families = entity.getComponent("minecraft:type_family");
  return {
    undead: families?.hasTypeFamily("undead") ?? false,
    arthropod: families?.hasTypeFamily("arthropod") ?? false,
  };
}

function sweepCandidate(entity: Entity, attacker: Player): SweepCandidate | undefined {
  if (!entity.isValid || entity.getComponent("minecraft:health") === undefined) return undefined;
  const tamedTo = entity.getComponent("minecraft:tameable")?.tamedToPlayerId;
  return { id: entity.id, location: entity.location, box: entity.getAABB(), hostileToAttacker: tamedTo !== attacker.id };
}

function sweep(attacker: Player, struck: Entity, hitDamage: number): void {
  if (!attacker.isValid || !struck.isValid) return;
  const nearby = attacker.dimension.getEntities({ location: struck.location, maxDistance: SWEEP_SEARCH_RADIUS });
  const byId = new Map(nearby.map((entity) => [entity.id, entity]));
  const candidates = nearby.map((entity) => sweepCandidate(entity, attacker)).filter((c) => c !== undefined);
  const targets = sweepTargets(
    { id: attacker.id, location: attacker.location },
    { id: struck.id, box: struck.getAABB() },
    candidates,
  );
  const view = attacker.getViewDirection();
  const push = horizontalDirection(view);
  const damage = sweepDamage(hitDamage, SWEEPING_EDGE_LEVEL);
  for (const target of targets) {
    const entity = byId.get(target.id);
    if (entity === undefined) continue;
    entity.applyKnockback({ x: push.x * SWEEP_KNOCKBACK, z: push.z * SWEEP_KNOCKBACK }, entity.isOnGround ? SWEEP_KNOCKBACK : 0);
    sweepVictims.add(entity.id);
    try {
      entity.applyDamage(damage, { cause: EntityDamageCause.entityAttack, damagingEntity: attacker });
    } finally {
      sweepVictims.delete(entity.id);
    }
  }
  attacker.dimension.spawnParticle(SWEEP_PARTICLE, sweepParticleLocation(attacker.location, view, PLAYER_HEIGHT));
  attacker.dimension.playSound(SWEEP_SOUND, attacker.location);
}

world.afterEvents.playerSwingStart.subscribe((event) => {
  if (event.swingSource !== EntitySwingSource.Attack) return;
  const now = system.currentTick;
  noteSwing(combatOf(event.player, now).charge, now);
});

world.beforeEvents.entityHurt.subscribe(
  (event) => {
    const attacker = event.damageSource.damagingEntity;
    if (!(attacker instanceof Player) || event.damageSource.damagingProjectile !== undefined) return;
    if (sweepVictims.has(event.hurtEntity.id)) return;
    const now = system.currentTick;
    const combat = combatOf(attacker, now);
    const charge = noteHit(combat.charge, now);
    const target = event.hurtEntity;
    const dealt = scaledDamage(event.damage, enchantmentBonus(combat.enchantments, targetKind(target)), charge);
    event.damage = dealt;
    const motion = { onGround: attacker.isOnGround, falling: attacker.isFalling, sprinting: attacker.isSprinting };
    if (canSweep(charge, combat.holdingSword, motion)) {
      // A before-event may not change the world; the sweep runs right after it.
      system.run(() => sweep(attacker, target, dealt));
    }
  },
  { allowedDamageCauses: [EntityDamageCause.entityAttack] },
);

world.afterEvents.playerLeave.subscribe((event) => {
  combatByPlayer.delete(event.playerId);
});

system.runInterval(() => {
  const now = system.currentTick;
  for (const player of world.getAllPlayers()) followPlayer(player, now);
}, 1);
