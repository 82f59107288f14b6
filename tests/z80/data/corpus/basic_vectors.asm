; Der Kopf eines kleinen BASIC-Interpreters fuer den AC1: Kalt- und
; Warmstart als Sprungleiste, dahinter zwei Adressen, die der Monitor
; kennt und anspringt (Abbruch mit BRK, Fehlerausgang); im Interpreter
; selbst nennt sie niemand.
CURSOR  EQU 1800h
        ORG 6000h
        JP kalt
        JP warm
        DEFW abbruch
        DEFW fehler
kalt:   LD SP,1856h
        LD HL,6800h
        LD (prgend),HL
warm:   LD SP,1856h
        RST 18h
        DEFB 0Dh
        DEFM "BEREIT",0Dh+80h
zeile:  LD HL,puffer
        LD B,0
zlese:  RST 08h
        CP 0Dh
        JR Z,zende
        RST 10h
        LD (HL),A
        INC HL
        INC B
        JR zlese
zende:  LD (HL),0
        LD A,B
        OR A
        JR Z,warm
        CALL ausfuehr
        JR zeile
ausfuehr:
        LD HL,puffer
        LD A,(HL)
        CP 'E'
        RET NZ
        LD HL,(prgend)
        LD (CURSOR),HL
        RET
; vom Monitor bei BRK angesprungen: der Stapel wird verworfen
abbruch:
        LD SP,1856h
        RST 18h
        DEFM "BRK",0Dh+80h
        JP warm
; vom Monitor bei Fehlern angesprungen, A haelt die Nummer
fehler: PUSH AF
        RST 18h
        DEFM "FEHLER",' '+80h
        POP AF
        CALL 07EEh
        JP warm
prgend: DEFW 0
puffer: DEFS 40h
        END
