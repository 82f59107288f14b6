; Eine Uhr fuer den AC1 mit dem CTC im Interruptmodus 2: die Vektortabelle
; liegt auf einer Seitengrenze im Programm, I bekommt ihre Seite, Kanal 0
; bekommt ihr niederwertiges Byte. Je Kanal eine Routine: Sekundentakt,
; Tastenton, Anzeige und ein Wecker. Zwei davon sind lang, eine springt in
; eine Schleife, bevor sie mit RETI endet.
CTC0    EQU 00h
CTC1    EQU 01h
CTC2    EQU 02h
CTC3    EQU 03h
SCREEN  EQU 17C0h
OUTHEX  EQU 07EEh
        ORG 2800h
        JP start
        DEFB 0,9,'U',0Dh
start:  DI
        LD SP,1856h
        LD A,vect/256
        LD I,A
        IM 2
        LD A,vect AND 0FFh
        OUT (CTC0),A
        LD A,0A7h
        OUT (CTC0),A
        LD A,250
        OUT (CTC0),A
        LD A,0A7h
        OUT (CTC1),A
        LD A,100
        OUT (CTC1),A
        LD A,87h
        OUT (CTC2),A
        LD A,50
        OUT (CTC2),A
        LD A,0C7h
        OUT (CTC3),A
        LD A,1
        OUT (CTC3),A
        EI
main:   RST 08h
        CP 'W'
        JR NZ,main2
        CALL settime
        JR main
main2:  CP 03h
        JR NZ,main
        DI
        RST 38h
settime:
        CALL 07F7h
        LD (wecker),A
        XOR A
        LD (alarm),A
        RET
; die Zeit: Stunden, Minuten, Sekunden, Zehntel
zehntel:
        DEFB 0
sekunde:
        DEFB 0
minute: DEFB 0
stunde: DEFB 0
wecker: DEFB 0
alarm:  DEFB 0
ticks:  DEFB 0
        DEFS 2900h-$,0
vect:   DEFW takt
        DEFW ton
        DEFW anzeige
        DEFW weck
; Kanal 0: ein Zehntel ist um, die Zeit laeuft weiter
takt:   PUSH AF
        PUSH HL
        LD HL,ticks
        INC (HL)
        LD A,(HL)
        CP 25
        JR C,taktx
        LD (HL),0
        LD HL,zehntel
        INC (HL)
        LD A,(HL)
        CP 10
        JR C,taktx
        LD (HL),0
        INC HL
        INC (HL)
        LD A,(HL)
        CP 60
        JR C,taktx
        LD (HL),0
        INC HL
        INC (HL)
        LD A,(HL)
        CP 60
        JR C,taktx
        LD (HL),0
        INC HL
        INC (HL)
        LD A,(HL)
        CP 24
        JR C,taktx
        LD (HL),0
        LD A,(wecker)
        OR A
        JR Z,taktx
        LD A,1
        LD (alarm),A
        NOP
        NOP
taktx:  POP HL
        POP AF
        EI
        RETI
; Kanal 1: der Ton des Weckers
ton:    PUSH AF
        LD A,(alarm)
        OR A
        JR Z,tonx
        IN A,(05h)
        XOR 01h
        OUT (05h),A
tonx:   POP AF
        EI
        RETI
; Kanal 2: die Anzeige der Zeit oben rechts
anzeige:
        PUSH AF
        PUSH BC
        PUSH HL
        LD HL,SCREEN
        LD A,(stunde)
        CALL zwei
        LD (HL),':'
        DEC HL
        LD A,(minute)
        CALL zwei
        LD (HL),':'
        DEC HL
        LD A,(sekunde)
        CALL zwei
        LD B,4
anz1:   DEC HL
        LD (HL),' '
        DJNZ anz1
        LD A,(alarm)
        OR A
        JR Z,anz2
        LD (HL),'*'
anz2:   POP HL
        POP BC
        POP AF
        EI
        RETI
zwei:   LD B,0
zwei1:  CP 10
        JR C,zwei2
        SUB 10
        INC B
        JR zwei1
zwei2:  ADD A,'0'
        LD (HL),A
        DEC HL
        LD A,B
        ADD A,'0'
        LD (HL),A
        DEC HL
        RET
; Kanal 3: der Wecker wird abgestellt
weck:   PUSH AF
        XOR A
        LD (alarm),A
        POP AF
        EI
        RETI
        END
