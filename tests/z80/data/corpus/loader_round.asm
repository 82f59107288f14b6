; Ein Lader, der seinen Kopierteil mit einer runden Laenge nach oben
; schafft: LD BC,0100h kopiert mehr, als die Datei noch haelt, weil der
; Programmierer die Laenge nicht ausgezaehlt hat. Der Teil laeuft ab FE00h,
; liest Bytes von der Schnittstelle in den Speicher ab 2000h und startet sie.
OBEN    EQU 0FE00h
ODIFF   EQU OBEN-oben
ZIEL    EQU 2000h
        ORG 4000h
        LD SP,1856h
        RST 18h
        DEFM "LADE","N"+80h
        LD DE,OBEN
        LD HL,oben
        LD BC,0100h
        LDIR
        JP OBEN
; ab FE00h
oben:   LD HL,ZIEL
        LD BC,(laenge+ODIFF)
olese:  CALL obyte+ODIFF
        LD (HL),A
        INC HL
        DEC BC
        LD A,B
        OR C
        JR NZ,olese
        LD HL,(start+ODIFF)
        JP (HL)
obyte:  IN A,(05h)
        BIT 0,A
        JR Z,obyte
        IN A,(04h)
        RET
laenge: DEFW 0800h
start:  DEFW ZIEL
        END
