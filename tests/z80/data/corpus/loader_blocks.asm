; Ein Lader fuer den AC1: er kopiert seinen residenten Teil mit LDIR nach
; F000h und einen Ausgabetreiber mit LDDR von hinten nach E800h, springt
; in den residenten Teil, der den Treiber ruft. Beide Bloecke sind fuer
; ihren Laufort uebersetzt; die Zaehler vor den Blockbefehlen sind keine
; Adressen.
RPLACE     EQU 0F000h
RDIFF   EQU RPLACE-resid
DRV     EQU 0E800h
DDIFF   EQU DRV-driver
OUTHL   EQU 07F1h
        ORG 2000h
        JP start
        DEFB 0,9,'L',0Dh
start:  LD SP,1856h
        LD HL,resid
        LD DE,RPLACE
        LD BC,residend-resid
        LDIR
        LD HL,driverend-1
        LD DE,DRV+driverend-driver-1
        LD BC,driverend-driver
        LDDR
        LD HL,1000h
        LD DE,1001h
        LD BC,03FFh
        LD (HL),' '
        LDIR
        JP RPLACE
; der residente Teil, ab F000h
resid:  LD HL,rmsg+RDIFF
        CALL rtext+RDIFF
        LD HL,(count+RDIFF)
        INC HL
        LD (count+RDIFF),HL
        CALL OUTHL
rloop:  IN A,(04h)
        BIT 7,A
        JR Z,rloop
        AND 7Fh
        CP 03h
        JR Z,rend
        CALL DRV+(drvout-driver)
        JR rloop
rend:   RST 38h
rtext:  LD A,(HL)
        OR A
        RET Z
        CALL DRV+(drvout-driver)
        INC HL
        JR rtext
count:  DEFW 0
rmsg:   DEFM "LADER BEREIT"
        DEFB 0Dh,0
residend:
; der Treiber, ab E800h: Zeichen an den Schirm, Zeilenenden doppelt
driver:
drvout: PUSH AF
        CP 0Dh
        JR NZ,drv1
        RST 10h
        LD A,0Ah
drv1:   RST 10h
        LD A,(drvcnt+DDIFF)
        INC A
        LD (drvcnt+DDIFF),A
        POP AF
        RET
drvcnt: DEFB 0
driverend:
        END
